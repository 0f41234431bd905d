// An axis-aligned rectangle in screen or canvas units, y up.
#pragma once

#include "engine/Math.h"

namespace engine {

struct Rect {
    /// Bottom-left corner.
    Vec2 min{0.0f};
    /// Width and height.
    Vec2 size{0.0f};

    [[nodiscard]] Vec2 max() const { return min + size; }
    [[nodiscard]] Vec2 center() const { return min + size * 0.5f; }
    /// Whether a point lies inside, edges included.
    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
