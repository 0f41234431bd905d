// Moving between every pad at once and each pad on its own.
#include "engine/input/InputFrame.h"

namespace engine {
namespace {
// The joystick buttons of a key set as a mask, bit n for button n.
uint32_t buttonsOf(const std::bitset<kKeyCount>& keys) {
    uint32_t mask = 0;
    for (int b = 0; b < kJoystickButtonCount; ++b)
        if (keys.test(static_cast<size_t>(joystickButton(b)))) mask |= 1u << b;
    return mask;
}

void setButtons(std::bitset<kKeyCount>& keys, uint32_t mask) {
    for (int b = 0; b < kJoystickButtonCount; ++b)
        keys.set(static_cast<size_t>(joystickButton(b)), (mask & (1u << b)) != 0);
}
}  // namespace

PadFrames padsFromMerged(const InputFrame& frame) {
    PadFrames pads{};
    PadFrame& first = pads[0];
    first.held = buttonsOf(frame.held);
    first.down = buttonsOf(frame.down);
    first.up = buttonsOf(frame.up);
    first.stick = frame.stick;
    first.dpad = frame.dpad;
    first.connected = frame.joypadConnected;
    return pads;
}

void mergePads(InputFrame& frame) {
    uint32_t held = 0;
    uint32_t down = 0;
    uint32_t up = 0;
    frame.stick = Vec2(0.0f);
    frame.dpad = 0;
    frame.joypadConnected = false;
    for (const PadFrame& pad : frame.pads) {
        held |= pad.held;
        down |= pad.down;
        up |= pad.up;
        if (glm::length(pad.stick) > glm::length(frame.stick)) frame.stick = pad.stick;
        frame.dpad |= pad.dpad;
        frame.joypadConnected = frame.joypadConnected || pad.connected;
    }
    setButtons(frame.held, held);
    setButtons(frame.down, down);
    // A button let go on one pad and held on another is still held.
    setButtons(frame.up, up & ~held);
}

}  // namespace engine
