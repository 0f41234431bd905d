// Device switching on use, beside the input manager.
#include "game/input/InputDeviceSwitch.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/input/Key.h"
#include "game/input/InputManager.h"

namespace game {

KNOCKABOUT_REFLECT(InputDeviceSwitch, engine::Behaviour) {
    t.field("device", &InputDeviceSwitch::device);
}

using engine::Input;
using engine::InputDevice;
using engine::Key;

namespace {
// A stick pushed this far is meant; a slightly drifting one must not take over from the keyboard.
constexpr float kStickSwitchLength = 0.5f;
}  // namespace

std::optional<InputDevice> InputDeviceSwitch::parseDevice(const std::string& name) {
    if (name == "touch") return InputDevice::TouchScreen;
    if (name == "keyboard") return InputDevice::Keyboard;
    if (name == "joypad") return InputDevice::Joypad;
    return std::nullopt;
}

bool InputDeviceSwitch::joypadUsedThisFrame() {
    const engine::Vec2 stick(Input::axis("Joypad Left-Right"), Input::axis("Joypad Up-Down"));
    if (glm::length(stick) > kStickSwitchLength) return true;
    for (int i = 0; i < engine::kJoystickButtonCount; ++i)
        if (Input::pressed(engine::joystickButton(i))) return true;
    return false;
}

std::optional<InputDevice> InputDeviceSwitch::deviceUsedThisFrame() {
    const SecondDevice second = GlobalPlayerData::Player2Device;
    for (const engine::Touch& touch : Input::touches())
        if (touch.beganThisFrame) return InputDevice::TouchScreen;
    // With two players a free joypad is player two's to take: player one keeps it only if he held it
    // when player two joined.
    if (second == SecondDevice::None && joypadUsedThisFrame()) return InputDevice::Joypad;
    // Every key before the joypad buttons is a keyboard key.
    for (int k = 0; k < static_cast<int>(Key::JoystickButton0); ++k) {
        const Key key = static_cast<Key>(k);
        if (second != SecondDevice::None && KeyBindings::layout(1).holds(key)) continue;
        if (Input::pressed(key)) return InputDevice::Keyboard;
    }
    return std::nullopt;
}

SecondDevice InputDeviceSwitch::joiningDevice(const InputManager* first) {
    if (Input::pressed(KeyBindings::layout(1).punch)) return SecondDevice::Keyboard;
    const bool joypadFree = !first || !first->UseJoypadInput;
    // Punch or A; start would open the pause menu too.
    const bool pressed =
        Input::pressed(engine::joystickButton(2)) || Input::pressed(engine::joystickButton(0));
    return joypadFree && pressed ? SecondDevice::Joypad : SecondDevice::None;
}

SecondDevice InputDeviceSwitch::secondDeviceAfterUse(SecondDevice current, InputDevice first) {
    if (current == SecondDevice::Keyboard && first != InputDevice::Joypad && joypadUsedThisFrame())
        return SecondDevice::Joypad;
    if (current == SecondDevice::Joypad)
        for (const Key key : KeyBindings::layout(1).keys())
            if (Input::pressed(key)) return SecondDevice::Keyboard;
    return current;
}

void InputDeviceSwitch::onStart() {
    manager_ = entity().get<InputManager>();
    if (!manager_) manager_ = engine::Engine::current().scene().find<InputManager>();
    if (!manager_) engine::Log::error("InputDeviceSwitch on " + entity().name() + ": no InputManager found");
    const std::optional<InputDevice> fixed = parseDevice(device);
    if (!fixed && device != "auto")
        engine::Log::error("InputDeviceSwitch on " + entity().name() + ": unknown device \"" + device +
                           "\" (auto, touch, keyboard or joypad); switching on use");
    switching_ = !fixed;
    current_ = fixed ? *fixed : Input::defaultDevice();
    apply();
}

void InputDeviceSwitch::onUpdate() {
    if (firstUpdate_) {
        firstUpdate_ = false;
        // Starts run before the frame's input is read, so on the first frame the machine's devices are
        // known only now; and a manager that started after this one has forced touch on again.
        if (switching_) current_ = Input::defaultDevice();
        apply();
    }
    if (!switching_) return;
    const std::optional<InputDevice> used = deviceUsedThisFrame();
    if (used && *used != current_) use(*used);
    switchSecondPlayer();
}

void InputDeviceSwitch::switchSecondPlayer() {
    const SecondDevice now = secondDeviceAfterUse(GlobalPlayerData::Player2Device, current_);
    if (now == GlobalPlayerData::Player2Device) return;
    GlobalPlayerData::Player2Device = now;
    if (InputManager* m = manager_.get()) m->secondDir = engine::Vec2(0.0f);
    InputManager::defendKeysDown[1] = false;
}

void InputDeviceSwitch::use(InputDevice d) {
    current_ = d;
    apply();
    InputManager* m = manager_.get();
    if (!m) return;
    // What the previous device left behind would otherwise keep the player walking or blocking.
    m->dir = engine::Vec2(0.0f);
    InputManager::defendKeyDown = false;
}

void InputDeviceSwitch::apply() {
    InputManager* m = manager_.get();
    if (!m) return;
    m->UseKeyboardInput = current_ == InputDevice::Keyboard;
    m->UseJoypadInput = current_ == InputDevice::Joypad;
    m->UseTouchScreenInput = current_ == InputDevice::TouchScreen;
}

}  // namespace game
