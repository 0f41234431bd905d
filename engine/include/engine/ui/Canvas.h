// A screen-space canvas: the root of a UI tree. It covers the whole screen and scales its contents from
// a reference resolution to the screen; canvases draw in sort order, higher on top.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas : public Behaviour {
public:
    /// The resolution the UI was laid out for.
    Vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 scales by width, 1 by height, between blends them (logarithmically).
    float matchWidthOrHeight = 0.5f;
    /// Drawing order among canvases; higher is in front.
    int sortOrder = 0;

    /// Screen pixels per canvas unit for the current screen.
    [[nodiscard]] float scaleFactor() const;
    /// The canvas's own rectangle in canvas units (the whole screen).
    [[nodiscard]] Rect canvasRect() const;
    /// The nearest canvas at or above `entity`, or null.
    [[nodiscard]] static Canvas* of(const Entity& entity);
};

}  // namespace engine
