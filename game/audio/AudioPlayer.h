// The game's one list of named sounds and music. It plays flat sounds on its own audio source, 3D sounds
// on objects of their own at a position, and looping music; it registers itself for GlobalAudioPlayer.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/audio/AudioItem.h"

namespace engine {
class AudioSource;
class Entity;
}  // namespace engine

namespace game {

class AudioPlayer : public engine::Behaviour {
public:
    /// Every named sound and music piece.
    std::vector<AudioItem> AudioList;

    /// Registers globally, finds its audio source and reads the volume factors from the settings.
    void onCreate() override;

    /// Plays every entry named `name` once on the own source, not throttled.
    void playSFX(const std::string& name);
    /// Plays every entry named `name` on a new 3D object at `worldPosition` under `parent` (a root when
    /// null); throttled by the entries' minimum time between calls.
    void playSFXAtPosition(const std::string& name, engine::Vec3 worldPosition, engine::Entity* parent);
    /// As above, under the audio player's own root object.
    void playSFXAtPosition(const std::string& name, engine::Vec3 worldPosition);
    /// Starts every entry named `name` looping on a new object "Music".
    void playMusic(const std::string& name);

    /// The factor on every music volume.
    [[nodiscard]] float getMusicVolume() const { return musicVolume; }
    /// The factor on every sound-effect volume.
    [[nodiscard]] float getSfxVolume() const { return sfxVolume; }

private:
    /// Reads the music and sound factors from "GameSettings" when it exists.
    void loadVolumes();
    /// The own source, looked up again when missing; logs once when there is none.
    engine::AudioSource* ownSource();
    /// A clip of the entry picked at random; null, logged once per entry, when it has none.
    std::shared_ptr<engine::AudioClip> pickClip(size_t entry);
    /// Creates the 3D object for one entry's play.
    void spawnPositioned(const AudioItem& item, const std::shared_ptr<engine::AudioClip>& clip,
                         engine::Vec3 worldPosition, engine::Entity* parent);

    /// The audio source on the same object.
    engine::Ref<engine::AudioSource> source;
    /// Factor on every music volume.
    float musicVolume = 1.0f;
    /// Factor on every sound-effect volume.
    float sfxVolume = 1.0f;
    /// Whether the missing source has been reported.
    bool reportedNoSource = false;
    /// Entries whose empty clip list has been reported, by index.
    std::vector<bool> reportedNoClips;
};

}  // namespace game
