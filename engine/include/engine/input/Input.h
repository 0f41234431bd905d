// The Input facade game code reads: keys and buttons by name, the two joypad axes, mouse buttons, the
// pointer and touches, and what devices exist. It reads the live input service; with none, nothing is
// held. Key names: "a"-"z", "0"-"9", "left", "right", "up", "down", "space", "return", "escape", "tab",
// "left shift" ... "right cmd", "f1"-"f15", "joystick button 0"-"joystick button 19", "mouse 0"-"mouse 4".
#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

/// The kinds of device a player plays with.
enum class InputDevice { Keyboard, Joypad, TouchScreen };

class Input {
public:
    /// Held this frame, also when pressed and let go within it; an unknown name logs an error once and
    /// reads as not held.
    [[nodiscard]] static bool held(std::string_view key);
    /// Went down this frame (window-system auto-repeat is no new press).
    [[nodiscard]] static bool pressed(std::string_view key);
    /// Went up this frame.
    [[nodiscard]] static bool released(std::string_view key);
    [[nodiscard]] static bool held(Key key);
    [[nodiscard]] static bool pressed(Key key);
    [[nodiscard]] static bool released(Key key);
    /// "Joypad Left-Right" or "Joypad Up-Down", in [-1, 1] (up is +1); unknown names read 0.
    [[nodiscard]] static float axis(std::string_view name);
    /// Joypad slot `pad` alone (0 to kMaxPads - 1), for players who each hold a pad of their own.
    /// `button` is a "joystick button N" key: any other key, or a slot out of range, reads false.
    [[nodiscard]] static bool padHeld(int pad, Key button);
    [[nodiscard]] static bool padPressed(int pad, Key button);
    /// An axis of slot `pad` alone, as axis().
    [[nodiscard]] static float padAxis(int pad, std::string_view name);
    /// Whether slot `pad` holds a connected pad.
    [[nodiscard]] static bool padConnected(int pad);
    /// Mouse button n (0 primary) held / went down / went up this frame.
    [[nodiscard]] static bool mouseHeld(int button);
    [[nodiscard]] static bool mousePressed(int button);
    [[nodiscard]] static bool mouseReleased(int button);
    /// Mouse pointer, screen pixels, y up.
    [[nodiscard]] static Vec2 pointerPosition();
    /// Whether there is a mouse pointer.
    [[nodiscard]] static bool mousePresent();
    /// Fingers on the screen this frame.
    [[nodiscard]] static const std::vector<Touch>& touches();
    [[nodiscard]] static bool hasTouchScreen();
    [[nodiscard]] static bool joypadConnected();
    /// The device to offer first: the project setting input.defaultDevice ("keyboard", "joypad",
    /// "touch"), or with "auto" (the default) the touch screen if there is one, else a connected joypad,
    /// else the keyboard.
    [[nodiscard]] static InputDevice defaultDevice();
};

}  // namespace engine
