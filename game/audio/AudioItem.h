// One named sound of the audio player's list: its clips (one is picked at random), volume, loop flag and
// how often it may be played at a position.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

struct AudioItem {
    /// The name code asks for, compared exactly.
    std::string name;
    /// The entry's volume, multiplied by the global sound or music factor.
    float volume = 1.0f;
    /// Minimum game time between two positioned plays of this entry.
    float MinTimeBetweenCall = 0.0f;
    /// Whether the sound loops.
    bool loop = false;
    /// The candidates, one picked uniformly at random.
    std::vector<std::shared_ptr<engine::AudioClip>> clip;
    /// Game time of the last positioned play.
    float lastTimePlayed = 0.0f;
};

}  // namespace game
