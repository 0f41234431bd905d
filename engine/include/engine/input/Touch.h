// A finger on the touch screen as the game sees it in a frame (the Input facade's touches()).
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

/// Where a finger is in its life.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

/// A finger as the game sees it this frame.
struct Touch {
    /// Stable while the finger is down.
    int id = 0;
    /// Screen pixels, y up.
    Vec2 position{0.0f};
    /// Movement since the last frame.
    Vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
    /// Touched down this frame (also when it ended in the same frame).
    bool beganThisFrame = false;
};

}  // namespace engine
