// An on-screen action button.
#include "game/input/UIButton.h"

#include "engine/Reflection.h"
#include "game/input/InputManager.h"

namespace game {

KNOCKABOUT_REFLECT(UIButton, engine::Behaviour) {
    t.field("actionDown", &UIButton::actionDown);
    t.field("actionUp", &UIButton::actionUp);
    t.field("updateEveryFrame", &UIButton::updateEveryFrame);
}

void UIButton::onPointerDown(const engine::PointerEvent& /*event*/) {
    InputManager::CombatInputEvent(actionDown);
    pressed = true;
    pressedThisFrame_ = true;
}

void UIButton::onPointerUp(const engine::PointerEvent& /*event*/) {
    InputManager::CombatInputEvent(actionUp);
    pressed = false;
}

void UIButton::onUpdate() {
    // A tap let go within the frame it began in still blocks for that frame.
    if (updateEveryFrame) InputManager::defendKeyDown = pressed || pressedThisFrame_;
    pressedThisFrame_ = false;
}

void UIButton::onDisable() {
    pressed = false;
}

}  // namespace game
