// The least value of a convex function along a segment, t in [0, 1], by golden-section search: the
// capsule-box contacts and the capsule-against-box queries both look for the point of a capsule's axis
// nearest a box.
#pragma once

#include <algorithm>
#include <limits>

namespace engine::physics {

struct SegmentMinimum {
    /// Where along the segment the least value found lies.
    float t = 0.0f;
    /// The least value found.
    float value = 0.0f;
};

/// Narrows onto the least `f` over [0, 1] (ends excluded: callers look at them themselves); stops as soon
/// as a value at or under `enough` turns up.
template <class F>
[[nodiscard]] SegmentMinimum leastOnSegment(const F& f, float enough = -std::numeric_limits<float>::infinity()) {
    constexpr float kGolden = 0.381966f;
    constexpr int kSteps = 40;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = kGolden;
    float x2 = 1.0f - kGolden;
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < kSteps && std::min(f1, f2) > enough; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = lo + kGolden * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = hi - kGolden * (hi - lo);
            f2 = f(x2);
        }
    }
    return f1 <= f2 ? SegmentMinimum{x1, f1} : SegmentMinimum{x2, f2};
}

}  // namespace engine::physics
