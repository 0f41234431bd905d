// The input manager: keyboard and joypad readers, the touch-control screen and the two input streams.
#include "game/input/InputManager.h"

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/ui/UIManager.h"

namespace game {

KNOCKABOUT_REFLECT(InputManager, engine::Behaviour) {
    t.field("UseKeyboardInput", &InputManager::UseKeyboardInput);
    t.field("UseJoypadInput", &InputManager::UseJoypadInput);
    t.field("UseTouchScreenInput", &InputManager::UseTouchScreenInput);
    t.field("JoypadPunch", &InputManager::JoypadPunch);
    t.field("JoypadKick", &InputManager::JoypadKick);
    t.field("JoypadDefend", &InputManager::JoypadDefend);
    t.field("JoypadJump", &InputManager::JoypadJump);
    t.field("_UIManager", &InputManager::_UIManager);
    t.field("dir", &InputManager::dir);
    t.method("EnableDisableTouchScrn", &InputManager::EnableDisableTouchScrn);
}

namespace {
[[maybe_unused]] const bool g_defendReset = engine::Resets::add([] {
    InputManager::defendKeysDown.fill(false);
    InputManager::padSlots.fill(InputManager::kEveryPad);
});
// Below this length a vector counts as no direction.
constexpr float kMinLength = 0.00001f;

[[nodiscard]] int clampedPlayer(int player) {
    return player >= 0 && player < InputManager::kMaxPlayers ? player : 0;
}

// Alone, a punch or A pressed on a pad player one does not hold brings player two in: it is not his.
[[nodiscard]] bool offeredToJoin(engine::Key button) {
    if (!InputDeviceSwitch::joinsWith(button)) return false;
    const int own = InputManager::padOf(0);
    if (engine::Input::padPressed(own, button)) return false;
    for (int pad = 0; pad < engine::kMaxPads; ++pad)
        if (pad != own && engine::Input::padPressed(pad, button)) return true;
    return false;
}

// A joypad axis or button of one pad slot, or of every pad at once.
[[nodiscard]] float joypadAxis(int pad, std::string_view name) {
    return pad == InputManager::kEveryPad ? engine::Input::axis(name) : engine::Input::padAxis(pad, name);
}
[[nodiscard]] bool joypadPressed(int pad, engine::Key button) {
    if (pad != InputManager::kEveryPad) return engine::Input::padPressed(pad, button);
    return engine::Input::pressed(button) && !offeredToJoin(button);
}
[[nodiscard]] bool joypadHeld(int pad, engine::Key button) {
    if (pad != InputManager::kEveryPad) return engine::Input::padHeld(pad, button);
    return engine::Input::held(button) && !offeredToJoin(button);
}

// The lowest slot holding a pad other than `except`, else the lowest other slot (a script may press a
// pad it never plugged in).
[[nodiscard]] int connectedPad(int except) {
    for (int pad = 0; pad < engine::kMaxPads; ++pad)
        if (pad != except && engine::Input::padConnected(pad)) return pad;
    return except == 0 ? 1 : 0;
}
}  // namespace

InputManager::InputEventHandler& InputManager::movementStream(int player) {
    return movementStreams[static_cast<size_t>(clampedPlayer(player))];
}

InputManager::CombatInputEventHandler& InputManager::actionStream(int player) {
    return actionStreams[static_cast<size_t>(clampedPlayer(player))];
}

bool InputManager::defendHeld(int player) {
    return defendKeysDown[static_cast<size_t>(clampedPlayer(player))];
}

int InputManager::padOf(int player) {
    const int second = GlobalPlayerData::Player2Device == SecondDevice::Joypad ? padSlots[1] : kNoPad;
    if (clampedPlayer(player) == 1) return second == kEveryPad ? kNoPad : second;
    const int first = padSlots[0] == kEveryPad ? connectedPad(second) : padSlots[0];
    return first == second ? kNoPad : first;
}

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
    if (UseKeyboardInput) readKeyboard(KeyBindings::layout(0), 0);
    if (UseJoypadInput) readJoypad(0);
    readSecondPlayer();
    EnableDisableTouchScrn(UseTouchScreenInput);
}

void InputManager::readKeyboard(const KeyLayout& keys, int player) {
    using engine::Input;
    const float x = Input::held(keys.right) ? 1.0f : Input::held(keys.left) ? -1.0f : 0.0f;
    const float y = Input::held(keys.down) ? -1.0f : Input::held(keys.up) ? 1.0f : 0.0f;
    engine::Vec2& d = direction(player);
    d = engine::Vec2(x, y);
    // Not normalised: a diagonal has length sqrt(2) here.
    movementStream(player).publish(d);
    CombatInputEventHandler& actions = actionStream(player);
    if (Input::pressed(keys.punch)) actions.publish(INPUTACTION::PUNCH);
    if (Input::pressed(keys.kick)) actions.publish(INPUTACTION::KICK);
    if (Input::pressed(keys.jump)) actions.publish(INPUTACTION::JUMP);
    defendKeysDown[static_cast<size_t>(player)] = Input::held(keys.defend);
}

void InputManager::readJoypad(int player) {
    const int pad = GlobalPlayerData::twoPlayers() ? padOf(player) : kEveryPad;
    engine::Vec2& d = direction(player);
    d = engine::Vec2(joypadAxis(pad, "Joypad Left-Right"), joypadAxis(pad, "Joypad Up-Down"));
    movementStream(player).publish(normalised(d));
    CombatInputEventHandler& actions = actionStream(player);
    if (joypadPressed(pad, JoypadPunch)) actions.publish(INPUTACTION::PUNCH);
    if (joypadPressed(pad, JoypadKick)) actions.publish(INPUTACTION::KICK);
    // Held, not pressed: holding the jump button publishes a jump every frame.
    if (joypadHeld(pad, JoypadJump)) actions.publish(INPUTACTION::JUMP);
    defendKeysDown[static_cast<size_t>(player)] = joypadHeld(pad, JoypadDefend);
}

void InputManager::readSecondPlayer() {
    switch (GlobalPlayerData::Player2Device) {
        case SecondDevice::None:
            return;
        case SecondDevice::Keyboard:
            readKeyboard(KeyBindings::layout(1), 1);
            break;
        case SecondDevice::Joypad:
            readJoypad(1);
            break;
    }
    // As for player one, the frame's last vector is a unit one or zero.
    movementStream(1).publish(normalised(secondDir));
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
