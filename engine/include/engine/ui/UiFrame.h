// The scale-and-offset map from a UI rectangle's layout space to canvas units: the transform scales of
// the rectangles above it, each about its own pivot, composed. Identity for an unscaled tree, and exact
// there, so unscaled layouts come out bit for bit as without it.
#pragma once

#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

struct UiFrame {
    /// Per-axis scale (negative mirrors, zero collapses).
    Vec2 scale{1.0f};
    /// Added after scaling.
    Vec2 offset{0.0f};

    /// Scaling by `s` about `pivot`, which stays where it is.
    [[nodiscard]] static UiFrame about(Vec2 pivot, Vec2 s) { return {s, pivot - pivot * s}; }
    /// This map applied after `inner`.
    [[nodiscard]] UiFrame operator*(const UiFrame& inner) const {
        return {scale * inner.scale, scale * inner.offset + offset};
    }
    /// A point mapped.
    [[nodiscard]] Vec2 apply(Vec2 p) const { return p * scale + offset; }
    /// A rectangle mapped, kept with a bottom-left corner and positive extent under a mirroring scale.
    [[nodiscard]] Rect apply(const Rect& r) const {
        Rect out{apply(r.min), r.size * scale};
        for (int axis = 0; axis < 2; ++axis) {
            if (scale[axis] >= 0.0f) continue;
            out.min[axis] += out.size[axis];
            out.size[axis] = -out.size[axis];
        }
        return out;
    }
    /// Whether no axis is collapsed, so points can be mapped back.
    [[nodiscard]] bool invertible() const { return scale.x != 0.0f && scale.y != 0.0f; }
    /// A point mapped back (only when invertible()).
    [[nodiscard]] Vec2 unapply(Vec2 p) const { return (p - offset) / scale; }
};

}  // namespace engine
