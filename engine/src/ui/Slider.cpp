// Slider registration and the fill's rectangle.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection.h"

namespace engine {
namespace {
// The value as the fill uses it; a NaN shows as empty.
float unitValue(float v) {
    // Infinity shows as empty too, since it is not finite: 1.5 gives 1, but infinity gives 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

[[maybe_unused]] const bool g_direction =
    registerEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                      {"RightToLeft", SliderDirection::RightToLeft},
                                                      {"BottomToTop", SliderDirection::BottomToTop},
                                                      {"TopToBottom", SliderDirection::TopToBottom}});
}  // namespace

KNOCKABOUT_REFLECT(Slider, Behaviour) {
    // Registered as a property so that setting it by name goes through setValue and is clamped.
    t.property(
        "value", [](const Slider& s) { return s.value; }, &Slider::setValue);
    t.field("fillColor", &Slider::fillColor);
    t.field("fillSprite", &Slider::fillSprite);
    t.field("direction", &Slider::direction);
}

void Slider::setValue(float v) {
    value = unitValue(v);
}

Rect Slider::fillRect(const Rect& whole) const {
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool fromEnd =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    Rect r = whole;
    // Clamped again here, so the fill stays within the whole whatever the field holds.
    r.size[axis] *= unitValue(value);
    // Filling from the far end keeps the maximum edge fixed and moves the minimum. With min 10,
    // size 200 and value 0.25, the fill is 50 long and starts at 210 - 50 = 160.
    if (fromEnd) r.min[axis] = whole.max()[axis] - r.size[axis];
    return r;
}

}  // namespace engine
