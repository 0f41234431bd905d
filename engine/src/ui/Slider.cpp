// Slider registration and the fill's rectangle.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection.h"

namespace engine {
namespace {
[[maybe_unused]] const bool g_direction =
    registerEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                      {"RightToLeft", SliderDirection::RightToLeft},
                                                      {"BottomToTop", SliderDirection::BottomToTop},
                                                      {"TopToBottom", SliderDirection::TopToBottom}});
}  // namespace

KNOCKABOUT_REFLECT(Slider, Behaviour) {
    t.field("value", &Slider::value);
    t.field("fillColor", &Slider::fillColor);
    t.field("fillSprite", &Slider::fillSprite);
    t.field("direction", &Slider::direction);
}

void Slider::setValue(float v) {
    value = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

Rect Slider::fillRect(const Rect& whole) const {
    const float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    Rect r = whole;
    switch (direction) {
        case SliderDirection::LeftToRight:
            r.size.x *= v;
            break;
        case SliderDirection::RightToLeft:
            r.size.x *= v;
            r.min.x = whole.max().x - r.size.x;
            break;
        case SliderDirection::BottomToTop:
            r.size.y *= v;
            break;
        case SliderDirection::TopToBottom:
            r.size.y *= v;
            r.min.y = whole.max().y - r.size.y;
            break;
    }
    return r;
}

}  // namespace engine
