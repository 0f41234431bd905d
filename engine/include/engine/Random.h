// The one random generator of a run; a seed makes the whole run reproducible.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    /// Restarts the generator from `seed`.
    static void seed(uint64_t seed);
    /// The seed last given.
    [[nodiscard]] static uint64_t currentSeed();
    /// An integer in [min, max); min when the range is empty.
    [[nodiscard]] static int range(int min, int max);
    /// A float in [min, max], both ends included.
    [[nodiscard]] static float range(float min, float max);
    /// A float in [0, 1).
    [[nodiscard]] static float value01();
    /// The next raw 32 bits.
    [[nodiscard]] static uint32_t next();
};

}  // namespace engine
