// Plays clips from its entity's position. Volume, spatial blend and minimum distance are read by the
// mixer as the sound plays, so a change reaches sounds already playing, one-shots included; the loop flag
// applies to the clip started by play() only.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    /// What play() plays.
    std::shared_ptr<AudioClip> clip;
    /// 0–1, applies to everything this source plays.
    float volume = 1.0f;
    /// The clip started by play() starts again at its end.
    bool loop = false;
    /// 0: flat, the same in both ears at any distance; 1: fully 3D, attenuated and panned.
    float spatialBlend = 0.0f;
    /// Full volume inside this distance from the listener, falling off as minDistance / distance beyond.
    float minDistance = 1.0f;
    /// The mixer group it plays through ("" for the master group only).
    std::string outputGroup;
    /// Starts playing `clip` when the source is first enabled.
    bool playOnAwake = false;
    /// Plays on while sound is paused (Audio::setPaused): the pause menu's own sounds.
    bool ignoreListenerPause = false;

    /// Plays `clip` from its start, replacing what play() started before (one-shots go on).
    void play();
    /// Plays a clip once on top of whatever plays, at `volumeScale` × the source's volume.
    void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// Stops everything this source plays.
    void stop();
    /// Whether anything it started (play or one-shot) is still sounding.
    [[nodiscard]] bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
