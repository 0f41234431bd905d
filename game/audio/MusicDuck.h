// Lowers the music while the audio source beside it plays (a screen's sting) and brings it back after:
// the music dips quickly as the sting starts and rises slowly once it has ended.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/core/GameNames.h"

namespace engine {
class AudioSource;
}

namespace game {

class MusicDuck : public engine::Behaviour {
public:
    /// The music's part of its volume while the sting plays, 0–1.
    float duckTo = 0.35f;
    /// Seconds (real time) the music takes to go down to `duckTo`, and to come back up.
    float fadeDown = 0.05f;
    float fadeUp = 0.6f;
    /// The mixer group lowered.
    std::string group = MixerGroups::Music;

    /// Follows the sting: ducks while it sounds, lifts the duck after.
    void onUpdate() override;
    /// A screen hidden mid-sting gives the music back at once.
    void onDisable() override;

private:
    /// The sting: the audio source on the same object.
    engine::Ref<engine::AudioSource> sting_;
    /// The duck this component has put on the group (1: none).
    float level_ = 1.0f;
};

}  // namespace game
