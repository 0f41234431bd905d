// The in-game HUD's picture of the chosen character: shows the portrait stored by the selection screen.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

namespace game {

class HUDPlayerPortrait : public engine::Behaviour {
public:
    /// The HUD image that shows the portrait.
    engine::Ref<engine::Image> playerPortrait;
    /// Whose portrait: 0 player one's, 1 player two's (player one's when he stored none).
    int playerIndex = 0;

    /// Shows the stored portrait over the image's own picture, when both exist.
    void onStart() override;
};

}  // namespace game
