// The input manager: keyboard and joypad readers, the touch-control screen and the two input streams.
#include "game/input/InputManager.h"

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "game/core/GameNames.h"
#include "game/ui/UIManager.h"

namespace game {

KNOCKABOUT_REFLECT(InputManager, engine::Behaviour) {
    t.field("UseKeyboardInput", &InputManager::UseKeyboardInput);
    t.field("UseJoypadInput", &InputManager::UseJoypadInput);
    t.field("UseTouchScreenInput", &InputManager::UseTouchScreenInput);
    t.field("Left", &InputManager::Left);
    t.field("Right", &InputManager::Right);
    t.field("Up", &InputManager::Up);
    t.field("Down", &InputManager::Down);
    t.field("PunchKey", &InputManager::PunchKey);
    t.field("KickKey", &InputManager::KickKey);
    t.field("DefendKey", &InputManager::DefendKey);
    t.field("JumpKey", &InputManager::JumpKey);
    t.field("JoypadPunch", &InputManager::JoypadPunch);
    t.field("JoypadKick", &InputManager::JoypadKick);
    t.field("JoypadDefend", &InputManager::JoypadDefend);
    t.field("JoypadJump", &InputManager::JoypadJump);
    t.field("_UIManager", &InputManager::_UIManager);
    t.field("dir", &InputManager::dir);
    t.method("EnableDisableTouchScrn", &InputManager::EnableDisableTouchScrn);
}

namespace {
[[maybe_unused]] const bool g_defendReset = engine::Resets::add([] { InputManager::defendKeyDown = false; });
// Below this length a vector counts as no direction.
constexpr float kMinLength = 0.00001f;
}  // namespace

void InputManager::InputEvent(engine::Vec2 dir) {
    onInputEvent.publish(dir);
}

void InputManager::CombatInputEvent(INPUTACTION action) {
    onCombatInputEvent.publish(action);
}

void InputManager::OnDefendButtonPress(bool state) {
    defendKeyDown = state;
}

engine::Vec2 InputManager::normalised(engine::Vec2 v) {
    const float length = glm::length(v);
    return length > kMinLength ? v / length : engine::Vec2(0.0f);
}

void InputManager::onStart() {
    _UIManager = engine::Engine::current().scene().find<UIManager>();
    // Phones first: only code that switches devices later brings the keyboard or joypad in.
    UseTouchScreenInput = true;
    UseKeyboardInput = false;
    UseJoypadInput = false;
}

void InputManager::onUpdate() {
    if (UseKeyboardInput) readKeyboard();
    if (UseJoypadInput) readJoypad();
    EnableDisableTouchScrn(UseTouchScreenInput);
}

void InputManager::readKeyboard() {
    using engine::Input;
    const float x = Input::held(Right) ? 1.0f : Input::held(Left) ? -1.0f : 0.0f;
    const float y = Input::held(Down) ? -1.0f : Input::held(Up) ? 1.0f : 0.0f;
    dir = engine::Vec2(x, y);
    // Not normalised: a diagonal has length sqrt(2) here.
    InputEvent(dir);
    if (Input::pressed(PunchKey)) CombatInputEvent(INPUTACTION::PUNCH);
    if (Input::pressed(KickKey)) CombatInputEvent(INPUTACTION::KICK);
    if (Input::pressed(JumpKey)) CombatInputEvent(INPUTACTION::JUMP);
    defendKeyDown = Input::held(DefendKey);
}

void InputManager::readJoypad() {
    using engine::Input;
    dir = engine::Vec2(Input::axis("Joypad Left-Right"), Input::axis("Joypad Up-Down"));
    InputEvent(normalised(dir));
    if (Input::pressed(JoypadPunch)) CombatInputEvent(INPUTACTION::PUNCH);
    if (Input::pressed(JoypadKick)) CombatInputEvent(INPUTACTION::KICK);
    // Held, not pressed: holding the jump button publishes a jump every frame.
    if (Input::held(JoypadJump)) CombatInputEvent(INPUTACTION::JUMP);
    defendKeyDown = Input::held(JoypadDefend);
}

void InputManager::EnableDisableTouchScrn(bool state) {
    // Every frame, whatever the readers published: the frame's last vector is always a unit one or zero.
    InputEvent(normalised(dir));
    UIManager* ui = _UIManager.get();
    if (!ui) return;
    if (state && !TouchScreenActive) {
        ui->ShowMenu(ScreenNames::TouchScreenControls, false);
        TouchScreenActive = true;
    }
    // The controls live on the interface, which outlives scene loads: a manager that starts with touch
    // off also hides what the previous scene's manager left shown.
    if (!state && (TouchScreenActive || !touchScreenSynced_)) {
        TouchScreenActive = false;
        ui->CloseMenu(ScreenNames::TouchScreenControls);
    }
    touchScreenSynced_ = true;
}

}  // namespace game
