// A HUD bar following the hit points of the player, or of the enemy hurt most recently, with that enemy's
// name. Fed by the health system's change event; an enemy bar goes when its enemy does.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Entity;
class Slider;
class Text;
}  // namespace engine

namespace game {

class HealthBar : public engine::Behaviour {
public:
    /// Shows the hurt enemy's name (enemy bars).
    engine::Ref<engine::Text> nameField;
    /// The bar; its value is the hit-point fraction.
    engine::Ref<engine::Slider> HpSlider;
    /// Follows the player; otherwise follows hurt enemies.
    bool isPlayer = false;
    /// Which player a player bar follows (0 player one, 1 player two).
    int playerIndex = 0;
    /// An enemy bar shows the enemy hit last, even by a blow it blocked, and a hide due after an earlier
    /// enemy's death does not take it away.
    bool followsLastHit = false;

    /// Listens to every change of hit points.
    void onEnable() override;
    /// Player bars start shown, enemy bars hidden.
    void onStart() override;
    /// Hides an enemy bar whose enemy is gone (removed, or left behind by a scene load).
    void onUpdate() override;

    /// Hides the bar and blanks the name (called by name, "HideOnDestroy", after an enemy's death).
    void HideOnDestroy();

private:
    /// Shows `percentage` when `GO` is the kind of unit this bar follows.
    void UpdateHealth(float percentage, engine::Entity* GO);
    /// Shows an enemy that a hit reached, with the hit points it has, when the bar follows the last hit.
    void onEnemyHit(engine::Entity* enemy);
    /// Shows the enemy `GO` at `percentage`, with its name.
    void showEnemy(float percentage, engine::Entity* GO);
    /// The enemy an enemy bar shows, empty once it is destroyed.
    engine::Ref<engine::Entity> shownEnemy_;
};

}  // namespace game
