// A bar showing a value from 0 to 1 as a fill over its UIRect (health bars). The background is the
// entity's Image, if any; the fill is drawn by the slider itself.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Which way the fill grows.
enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour {
public:
    /// 0 empty, 1 full.
    float value = 1.0f;
    Color fillColor{0.2f, 0.8f, 0.2f, 1.0f};
    /// Fill texture name; empty draws the plain colour.
    std::string fillSprite;
    SliderDirection direction = SliderDirection::LeftToRight;

    /// Sets the value, clamped to [0, 1].
    void setValue(float v);
    /// The fill's part of a rectangle.
    [[nodiscard]] Rect fillRect(const Rect& whole) const;
};

}  // namespace engine
