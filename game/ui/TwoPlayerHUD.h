// The HUD's layout for two players: player two's card and bar at the top right, the enemy bar moved from
// there to the top centre (the help panel's KeyHintText names both players' keys). With one player the HUD
// stays as it is.
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Entity;
class UIRect;
}  // namespace engine

namespace game {

class TwoPlayerHUD : public engine::Behaviour {
public:
    /// Player two's card and bar, shown only while two play.
    engine::Ref<engine::Entity> secondPlayer;
    /// The enemy bar's rectangle, moved to the top centre while two play.
    engine::Ref<engine::UIRect> enemyBar;
    /// Where the enemy bar's top edge sits below the screen's top centre while two play, canvas units.
    float enemyBarTop = 14.0f;
    /// Each player's "punch to come back" line under his card, shown while he is down and may come back.
    engine::Ref<engine::Entity> comeBackOne;
    engine::Ref<engine::Entity> comeBackTwo;

    /// Lays the HUD out for the number of players each time its screen shows.
    void onEnable() override;
    /// Lays it out again when player two joins or is gone, and shows who may come back.
    void onUpdate() override;

private:
    /// The enemy bar's own placement, kept to put it back for one player.
    struct Placement {
        engine::Vec2 anchorMin{0.0f};
        engine::Vec2 anchorMax{0.0f};
        engine::Vec2 pivot{0.0f};
        engine::Vec2 anchoredPosition{0.0f};
    };
    std::optional<Placement> ownPlacement_;
    /// The layout shown is the two players' one.
    bool laidOutForTwo_ = false;
    /// Shows or hides player two's part and places the enemy bar.
    void layOut();
    /// Shows the come-back line of each player who is down and may come back.
    void showComeBack();
};

}  // namespace game
