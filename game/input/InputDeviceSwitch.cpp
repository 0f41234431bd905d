// Device switching on use, beside the input manager.
#include "game/input/InputDeviceSwitch.h"

#include <algorithm>
#include <array>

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

// Whether pad slot `pad` was used this frame: a button went down or its stick was pushed.
bool padUsed(int pad) {
    const engine::Vec2 stick(Input::padAxis(pad, "Joypad Left-Right"), Input::padAxis(pad, "Joypad Up-Down"));
    if (glm::length(stick) > kStickSwitchLength) return true;
    for (int i = 0; i < engine::kJoystickButtonCount; ++i)
        if (Input::padPressed(pad, engine::joystickButton(i))) return true;
    return false;
}

// The lowest pad slot used this frame other than those two, or none.
std::optional<int> padUsedThisFrame(int except, int alsoExcept) {
    for (int pad = 0; pad < engine::kMaxPads; ++pad)
        if (pad != except && pad != alsoExcept && padUsed(pad)) return pad;
    return std::nullopt;
}

// Punch and A join; start would open the pause menu too.
constexpr std::array<Key, 2> kJoinButtons{engine::joystickButton(2), engine::joystickButton(0)};

// A button that joins went down on pad slot `pad`.
bool joinPressed(int pad) {
    return std::any_of(kJoinButtons.begin(), kJoinButtons.end(),
                       [pad](Key button) { return Input::padPressed(pad, button); });
}

// Player one's pad while he reads the joypad, else a slot no pad holds.
int padHeldBy(const InputManager* first) {
    return first && first->UseJoypadInput ? InputManager::padOf(0) : InputManager::kNoPad;
}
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
        // The joining press is player two's: it leaves player one on his touch screen or joypad.
        if (key == KeyBindings::layout(1).punch) continue;
        if (Input::pressed(key)) return InputDevice::Keyboard;
    }
    return std::nullopt;
}

bool InputDeviceSwitch::joinsWith(Key button) {
    return std::find(kJoinButtons.begin(), kJoinButtons.end(), button) != kJoinButtons.end();
}

SecondDevice InputDeviceSwitch::joiningDevice(const InputManager* first) {
    if (Input::pressed(KeyBindings::layout(1).punch)) return SecondDevice::Keyboard;
    const int taken = padHeldBy(first);
    for (int pad = 0; pad < engine::kMaxPads; ++pad) {
        if (pad == taken || !joinPressed(pad)) continue;
        InputManager::padSlots[1] = pad;
        return SecondDevice::Joypad;
    }
    return SecondDevice::None;
}

SecondDevice InputDeviceSwitch::secondDeviceAfterUse(SecondDevice current, InputDevice first) {
    const int own = current == SecondDevice::Joypad ? InputManager::padSlots[1] : InputManager::kNoPad;
    const int taken = first == InputDevice::Joypad ? InputManager::padOf(0) : InputManager::kNoPad;
    if (const std::optional<int> pad = padUsedThisFrame(own, taken); pad && current != SecondDevice::None) {
        InputManager::padSlots[1] = *pad;
        return SecondDevice::Joypad;
    }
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
    notePlayerOnesPad();
    const std::optional<InputDevice> used = deviceUsedThisFrame();
    if (used && *used != current_) use(*used);
    switchSecondPlayer();
}

void InputDeviceSwitch::notePlayerOnesPad() const {
    if (GlobalPlayerData::twoPlayers()) return;
    const std::optional<int> pad = padUsedThisFrame(InputManager::kNoPad, InputManager::kNoPad);
    // A punch or A on a pad he does not hold brings player two in with it.
    if (pad && (!joinPressed(*pad) || *pad == padHeldBy(manager_.get()))) InputManager::padSlots[0] = *pad;
}

void InputDeviceSwitch::switchSecondPlayer() {
    const int pad = InputManager::padSlots[1];
    const SecondDevice now = secondDeviceAfterUse(GlobalPlayerData::Player2Device, current_);
    if (now == GlobalPlayerData::Player2Device && pad == InputManager::padSlots[1]) return;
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
