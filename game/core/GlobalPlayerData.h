// GlobalPlayerData: what the character selection hands to later scenes. It lives for the whole process,
// so the last chosen character is spawned in every later level.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Template;
}

namespace game {

class GlobalPlayerData {
public:
    /// The chosen character's template, or none.
    static inline std::shared_ptr<engine::Template> Player1Prefab;
    /// The chosen character's HUD portrait (a texture name), or empty.
    static inline std::string PlayerHUDPortrait;
};

}  // namespace game
