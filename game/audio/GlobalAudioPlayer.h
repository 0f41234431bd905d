// The static way to play a named sound from anywhere: forwards to the registered AudioPlayer, or does
// nothing when none is registered.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/audio/AudioPlayer.h"

namespace engine {
class Entity;
}

namespace game {

class GlobalAudioPlayer {
public:
    /// The registered audio player (the last one created), or none.
    static inline engine::Ref<AudioPlayer> audioPlayer;

    /// Plays a flat sound; an empty name plays nothing.
    static void PlaySFX(const std::string& sfxName);
    /// Plays a 3D sound at a position under the audio player's root; an empty name plays nothing.
    static void PlaySFXAtPosition(const std::string& sfxName, engine::Vec3 position);
    /// Plays a 3D sound at a position under `parent`; an empty name plays nothing.
    static void PlaySFXAtPosition(const std::string& sfxName, engine::Vec3 position, engine::Entity* parent);
    /// Starts looping music.
    static void PlayMusic(const std::string& musicName);
};

}  // namespace game
