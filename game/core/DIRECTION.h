// DIRECTION: A unit's facing. Left and Right double as the sign along x: a point d metres ahead of x is
// x + d * facing. Screen right is world -x.
#pragma once

#include <cstdint>

namespace game {

/// A unit's facing; Left and Right are also the sign of "ahead" along x.
enum class DIRECTION : int32_t {
    Right = -1,
    Left = 1,
    Up = 2,
    Down = -2,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(DIRECTION::Right) == -1);
static_assert(static_cast<int32_t>(DIRECTION::Left) == 1);
static_assert(static_cast<int32_t>(DIRECTION::Up) == 2);
static_assert(static_cast<int32_t>(DIRECTION::Down) == -2);

}  // namespace game
