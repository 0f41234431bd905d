// The boss's bar across the top of the screen: his name and hit points, shown from the moment his wave
// brings him on until he falls.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Entity;
class Slider;
class Text;
}  // namespace engine

namespace game {

class EnemyActions;

class BossBar : public engine::Behaviour {
public:
    /// What shows and hides: the bar with its name plate.
    engine::Ref<engine::Entity> panel;
    /// The bar; its value is the boss's hit-point fraction.
    engine::Ref<engine::Slider> HpSlider;
    /// Shows the boss's name in capitals.
    engine::Ref<engine::Text> nameField;

    /// Hidden until a boss is on.
    void onStart() override;
    /// Follows the living boss among the enemies on, or hides.
    void onUpdate() override;

private:
    /// The first living boss among the registered enemies that are on, or null.
    [[nodiscard]] static const EnemyActions* livingBoss();
    /// Shows or hides the panel.
    void show(bool on);
};

}  // namespace game
