// INPUTTYPE: An input device.
#pragma once

#include <cstdint>

namespace game {

/// An input device.
enum class INPUTTYPE : int32_t {
    KEYBOARD = 0,
    JOYPAD = 5,
    TOUCHSCREEN = 10,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(INPUTTYPE::KEYBOARD) == 0);
static_assert(static_cast<int32_t>(INPUTTYPE::JOYPAD) == 5);
static_assert(static_cast<int32_t>(INPUTTYPE::TOUCHSCREEN) == 10);

}  // namespace game
