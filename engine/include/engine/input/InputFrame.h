// One frame of raw input as a backend delivers it: what is held, what went down or up during the frame,
// the raw left stick and d-pad, each joypad's own buttons and stick, the pointer and the touches. Recordings
// store exactly this, so a replay feeds the same frames through the same processing (edges, dead zone) as the
// live run.
#pragma once

#include <array>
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

/// Joypads told apart: each connected pad holds a slot, the lowest free one when it is plugged in.
inline constexpr int kMaxPads = 4;

/// One joypad's raw input; bit n of a mask is joystick button n.
struct PadFrame {
    /// Buttons held at the end of the frame.
    uint32_t held = 0;
    /// Buttons that went down during the frame.
    uint32_t down = 0;
    /// Buttons that went up during the frame.
    uint32_t up = 0;
    /// Raw left stick, y up, before the dead zone.
    Vec2 stick{0.0f};
    /// D-pad directions held (DpadBit).
    uint8_t dpad = 0;
    /// The slot holds a pad.
    bool connected = false;
    friend bool operator==(const PadFrame&, const PadFrame&) = default;
};

using PadFrames = std::array<PadFrame, kMaxPads>;

struct InputFrame {
    /// Keys and buttons held at the end of the frame.
    std::bitset<kKeyCount> held;
    /// Keys that went down during the frame (also when released again before its end).
    std::bitset<kKeyCount> down;
    /// Keys that went up during the frame.
    std::bitset<kKeyCount> up;
    /// Raw left stick of the joypad pushed furthest, y up, each component in [-1, 1], before the dead zone.
    Vec2 stick{0.0f};
    /// D-pad directions held on any pad (DpadBit).
    uint8_t dpad = 0;
    /// Each pad slot on its own. The fields above are every pad at once, what a lone player reads.
    PadFrames pads{};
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

/// The pads of a frame that knows only every pad at once (an older recording, a script pressing
/// "joystick button N"): all of it is pad 0's.
[[nodiscard]] PadFrames padsFromMerged(const InputFrame& frame);

/// Sets the every-pad-at-once fields from the pads: a button is held while any pad holds it, the stick
/// is the one pushed furthest.
void mergePads(InputFrame& frame);

}  // namespace engine
