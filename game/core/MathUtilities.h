// MathUtilities: three easing curves between two values. Each clamps its computed factor (not the
// input value) to [0, 1], so inputs past 1 can fold back: Sinerp(0, 10, 2) is 0.
#pragma once

namespace game {

class MathUtilities {
public:
    /// Eases out (fast start): factor sin(value * pi / 2).
    [[nodiscard]] static float Sinerp(float start, float end, float value);
    /// Eases in (slow start): factor 1 - cos(value * pi / 2).
    [[nodiscard]] static float Coserp(float start, float end, float value);
    /// Eases both ends: factor value^2 * (3 - 2 value).
    [[nodiscard]] static float CoSinLerp(float start, float end, float value);
    /// start + (end - start) * t, with t clamped to [0, 1].
    [[nodiscard]] static float Lerp(float start, float end, float t);
};

}  // namespace game
