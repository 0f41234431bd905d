// GlobalPlayerData: what the character selection hands to later scenes. It lives for the whole process,
// so the last chosen characters are spawned in every later level.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Template;
}

namespace game {

/// What player two plays with; none while one player plays.
enum class SecondDevice { None, Keyboard, Joypad };

class GlobalPlayerData {
public:
    /// The chosen character's template, or none.
    static inline std::shared_ptr<engine::Template> Player1Prefab;
    /// The chosen character's HUD portrait (a texture name), or empty.
    static inline std::string PlayerHUDPortrait;
    /// Player two's device: the keyboard's second layout or the joypad; none with one player.
    static inline SecondDevice Player2Device = SecondDevice::None;
    /// Player two's character, or none.
    static inline std::shared_ptr<engine::Template> Player2Prefab;
    /// Player two's HUD portrait, or empty.
    static inline std::string Player2HUDPortrait;

    /// Whether a second player has joined.
    [[nodiscard]] static bool twoPlayers() { return Player2Device != SecondDevice::None; }
};

}  // namespace game
