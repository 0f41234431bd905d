// ENEMYTACTIC: What an enemy is told to do.
#pragma once

#include <cstdint>

namespace game {

/// What an enemy is told to do.
enum class ENEMYTACTIC : int32_t {
    ENGAGE = 0,
    KEEPCLOSEDISTANCE = 1,
    KEEPMEDIUMDISTANCE = 2,
    KEEPFARDISTANCE = 3,
    STANDSTILL = 4,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(ENEMYTACTIC::ENGAGE) == 0);
static_assert(static_cast<int32_t>(ENEMYTACTIC::KEEPCLOSEDISTANCE) == 1);
static_assert(static_cast<int32_t>(ENEMYTACTIC::KEEPMEDIUMDISTANCE) == 2);
static_assert(static_cast<int32_t>(ENEMYTACTIC::KEEPFARDISTANCE) == 3);
static_assert(static_cast<int32_t>(ENEMYTACTIC::STANDSTILL) == 4);

}  // namespace game
