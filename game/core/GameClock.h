// The clock the units' timings are kept by: game time as a float of seconds.
#pragma once

#include "engine/Time.h"

namespace game {

/// Game time now, in seconds (scaled time; inside a fixed step, the step's clock).
[[nodiscard]] inline float now() {
    return static_cast<float>(engine::Time::time());
}

}  // namespace game
