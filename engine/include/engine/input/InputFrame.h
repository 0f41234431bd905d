// One frame of raw input as a backend delivers it: what is held, what went down or up during the frame,
// the raw left stick and d-pad, the pointer and the touches. Recordings store exactly this, so a replay
// feeds the same frames through the same processing (edges, dead zone) as the live run.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/input/Key.h"

namespace engine {

/// Bits of InputFrame::dpad.
enum DpadBit : uint8_t { kDpadUp = 1, kDpadDown = 2, kDpadLeft = 4, kDpadRight = 8 };

/// The joystick buttons 11 to 14 are the d-pad's.
inline constexpr int kFirstDpadButton = 11;
inline constexpr int kLastDpadButton = 14;

/// The d-pad direction of joystick button `button` (11 up, 12 down, 13 left, 14 right), or 0.
[[nodiscard]] constexpr uint8_t dpadBitOfButton(int button) {
    switch (button) {
        case 11:
            return kDpadUp;
        case 12:
            return kDpadDown;
        case 13:
            return kDpadLeft;
        case 14:
            return kDpadRight;
        default:
            return 0;
    }
}

/// One finger as sampled: down now, or lifted during the frame.
struct TouchSample {
    /// Small stable number of the finger while it is down.
    int id = 0;
    /// Screen position in pixels, y up.
    Vec2 position{0.0f};
    /// Touched down during this frame.
    bool began = false;
    /// Lifted during this frame (position is where it left).
    bool ended = false;
    friend bool operator==(const TouchSample&, const TouchSample&) = default;
};

struct InputFrame {
    /// Keys and buttons held at the end of the frame.
    std::bitset<kKeyCount> held;
    /// Keys that went down during the frame (also when released again before its end).
    std::bitset<kKeyCount> down;
    /// Keys that went up during the frame.
    std::bitset<kKeyCount> up;
    /// Raw left stick of the joypad, y up, each component in [-1, 1], before the dead zone.
    Vec2 stick{0.0f};
    /// D-pad directions held (DpadBit).
    uint8_t dpad = 0;
    /// Whether there is a mouse pointer at all.
    bool mousePresent = false;
    /// Mouse pointer in screen pixels, y up.
    Vec2 pointer{0.0f};
    /// Fingers down or lifted this frame.
    std::vector<TouchSample> touches;
    /// The device has a touch screen.
    bool touchScreen = false;
    /// At least one joypad is connected.
    bool joypadConnected = false;

    friend bool operator==(const InputFrame&, const InputFrame&) = default;
};

}  // namespace engine
