// Every key, joypad button and mouse button the game can ask for, and their names as data and game
// code write them ("z", "left", "space", "joystick button 0", "mouse 0"). A Key field in data is its name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// A key, joypad button or mouse button. The order is fixed: recordings store names, not numbers.
enum class Key : uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    LeftCmd,
    RightCmd,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    // Joypad buttons in a fixed order: 0 south (A), 1 east (B), 2 west (X), 3 north (Y), 4/5 shoulders,
    // 6 back, 7 start, 8/9 stick presses, 10 guide, 11-14 d-pad up/down/left/right, 15-19 extras.
    JoystickButton0,
    JoystickButton1,
    JoystickButton2,
    JoystickButton3,
    JoystickButton4,
    JoystickButton5,
    JoystickButton6,
    JoystickButton7,
    JoystickButton8,
    JoystickButton9,
    JoystickButton10,
    JoystickButton11,
    JoystickButton12,
    JoystickButton13,
    JoystickButton14,
    JoystickButton15,
    JoystickButton16,
    JoystickButton17,
    JoystickButton18,
    JoystickButton19,
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);
inline constexpr int kJoystickButtonCount = 20;
inline constexpr int kMouseButtonCount = 5;

/// The key of a name ("left", "z", "joystick button 3"), or none. Names are lower case.
[[nodiscard]] std::optional<Key> keyByName(std::string_view name);
/// The name of a key.
[[nodiscard]] std::string_view keyName(Key key);
/// Joypad button n (0-19).
[[nodiscard]] constexpr Key joystickButton(int n) {
    return static_cast<Key>(static_cast<int>(Key::JoystickButton0) + n);
}
/// Mouse button n (0 primary, 1 secondary, 2 middle, 3-4 extras).
[[nodiscard]] constexpr Key mouseButton(int n) {
    return static_cast<Key>(static_cast<int>(Key::Mouse0) + n);
}

// The codec is only declared here (defined in the .cpp), so this header stays free of the codec machinery.
class Codec;
template <class T>
const Codec& codecFor();

/// Key fields in data ("PunchKey": "z"): the key's name; an unknown name is a data error.
template <>
const Codec& codecFor<Key>();

}  // namespace engine
