// DEGENERATETYPE: How a weapon wears out: on each use, or on each use that hits something.
#pragma once

#include <cstdint>

namespace game {

/// How a weapon wears out: on each use, or on each use that hits something.
enum class DEGENERATETYPE : int32_t {
    DEGENERATEONUSE = 0,
    DEGENERATEONHIT = 1,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(DEGENERATETYPE::DEGENERATEONUSE) == 0);
static_assert(static_cast<int32_t>(DEGENERATETYPE::DEGENERATEONHIT) == 1);

}  // namespace game
