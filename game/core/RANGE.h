// RANGE: Distance band of an enemy to its target.
#pragma once

#include <cstdint>

namespace game {

/// Distance band of an enemy to its target.
enum class RANGE : int32_t {
    ATTACKRANGE = 0,
    CLOSERANGE = 1,
    MIDRANGE = 2,
    FARRANGE = 3,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(RANGE::ATTACKRANGE) == 0);
static_assert(static_cast<int32_t>(RANGE::CLOSERANGE) == 1);
static_assert(static_cast<int32_t>(RANGE::MIDRANGE) == 2);
static_assert(static_cast<int32_t>(RANGE::FARRANGE) == 3);

}  // namespace game
