// MathUtilities easing curves, in single precision.
#include "game/core/MathUtilities.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// Each curve bends its input into a factor and hands it to Lerp, whose clamp alone keeps results
// between the two ends.
constexpr float kPi = 3.1415927f;
}

float MathUtilities::Lerp(float start, float end, float t) {
    return start + (end - start) * std::clamp(t, 0.0f, 1.0f);
}

float MathUtilities::Sinerp(float start, float end, float value) {
    return Lerp(start, end, std::sin(value * kPi * 0.5f));
}

float MathUtilities::Coserp(float start, float end, float value) {
    return Lerp(start, end, 1.0f - std::cos(value * kPi * 0.5f));
}

float MathUtilities::CoSinLerp(float start, float end, float value) {
    // Value 0.25 gives 0.0625 * 2.5 = 0.15625, so from 0 to 10 it returns 1.5625.
    return Lerp(start, end, value * value * (3.0f - 2.0f * value));
}

}  // namespace game
