// An axis-aligned box in world space: how colliders report where they are.
#pragma once

#include "engine/Math.h"

namespace engine {

struct Bounds {
    /// Centre of the box.
    Vec3 center{0.0f};
    /// Half the size along each axis.
    Vec3 extents{0.0f};

    /// Full size along each axis.
    [[nodiscard]] Vec3 size() const { return extents * 2.0f; }
    /// The lowest corner.
    [[nodiscard]] Vec3 min() const { return center - extents; }
    /// The highest corner.
    [[nodiscard]] Vec3 max() const { return center + extents; }
};

}  // namespace engine
