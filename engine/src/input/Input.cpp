// The Input facade over the live input service; with none, nothing is held.
#include "engine/input/Input.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
// Null while no input service is live. The functions below test it first and then answer false,
// zero or an empty list, so game code can ask at any time.
const InputSystem* sys() {
    return InputSystem::current();
}
// The key of a name; an unknown one is logged (once) by the service.
std::optional<Key> named(std::string_view key) {
    return sys() ? sys()->lookup(key) : std::nullopt;
}
// The joystick button number of a key, or -1.
int buttonOf(Key key) {
    // Relies on the joystick button keys being consecutive in the enum: JoystickButton0 gives 0
    // and the key three after it gives 3. A key before or past that range gives -1.
    const int n = static_cast<int>(key) - static_cast<int>(Key::JoystickButton0);
    return n >= 0 && n < kJoystickButtonCount ? n : -1;
}
}  // namespace

bool Input::held(Key key) {
    return sys() && sys()->held(key);
}
bool Input::pressed(Key key) {
    return sys() && sys()->pressed(key);
}
bool Input::released(Key key) {
    return sys() && sys()->released(key);
}

// The overloads taking a name resolve it first and then use the Key overload, so both forms give
// the same answer; a name that is not found reads as not held.
bool Input::held(std::string_view key) {
    const auto k = named(key);
    return k && held(*k);
}
bool Input::pressed(std::string_view key) {
    const auto k = named(key);
    return k && pressed(*k);
}
bool Input::released(std::string_view key) {
    const auto k = named(key);
    return k && released(*k);
}

// An axis name the service does not find reads as 0, the same as an axis at rest.
float Input::axis(std::string_view name) {
    if (!sys()) return 0.0f;
    auto a = sys()->lookupAxis(name);
    return a ? sys()->axis(*a) : 0.0f;
}

// A key that is no joystick button is passed on to the service as button -1.
bool Input::padHeld(int pad, Key button) {
    return sys() && sys()->padHeld(pad, buttonOf(button));
}
bool Input::padPressed(int pad, Key button) {
    return sys() && sys()->padPressed(pad, buttonOf(button));
}

float Input::padAxis(int pad, std::string_view name) {
    if (!sys()) return 0.0f;
    auto a = sys()->lookupAxis(name);
    return a ? sys()->padAxis(pad, *a) : 0.0f;
}

bool Input::padConnected(int pad) {
    return sys() && sys()->padConnected(pad);
}

// The range is tested before the number is turned into a key, so a negative or too large button
// answers false and is not converted.
bool Input::mouseHeld(int button) {
    return button >= 0 && button < kMouseButtonCount && held(mouseButton(button));
}
bool Input::mousePressed(int button) {
    return button >= 0 && button < kMouseButtonCount && pressed(mouseButton(button));
}
bool Input::mouseReleased(int button) {
    return button >= 0 && button < kMouseButtonCount && released(mouseButton(button));
}

Vec2 Input::pointerPosition() {
    return sys() ? sys()->pointer() : Vec2(0.0f);
}
bool Input::mousePresent() {
    return sys() && sys()->mousePresent();
}

// The function returns a reference, so the empty list has to be static: a local one would be gone
// when the caller reads it.
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    return sys() ? sys()->touches() : none;
}

bool Input::hasTouchScreen() {
    return sys() && sys()->frame().touchScreen;
}
bool Input::joypadConnected() {
    return sys() && sys()->frame().joypadConnected;
}

}  // namespace engine

namespace engine {

// Takes the device named in the project settings, or picks one from the connected hardware when
// the setting is "auto", absent or unusable. A value of the wrong type is logged and leaves "auto"
// in place.
InputDevice Input::defaultDevice() {
    std::string wanted = "auto";
    if (const nlohmann::json* section = ProjectSettings::section("input")) {
        const auto it = section->find("defaultDevice");
        if (it != section->end() && it->is_string())
            wanted = it->get<std::string>();
        else if (it != section->end())
            Log::dataError(ProjectSettings::kFile, "/input/defaultDevice", "expected a device name");
    }
    if (wanted == "keyboard") return InputDevice::Keyboard;
    if (wanted == "joypad") return InputDevice::Joypad;
    if (wanted == "touch") return InputDevice::TouchScreen;
    if (wanted != "auto")
        Log::dataError(ProjectSettings::kFile, "/input/defaultDevice",
                       "unknown device \"" + wanted + "\" (keyboard, joypad, touch or auto)");
    // Reached for "auto" and for an unknown name. A touch screen wins over a joypad, and a joypad
    // over the keyboard; with no input service both tests are false, so the answer is the
    // keyboard.
    if (hasTouchScreen()) return InputDevice::TouchScreen;
    return joypadConnected() ? InputDevice::Joypad : InputDevice::Keyboard;
}

}  // namespace engine
