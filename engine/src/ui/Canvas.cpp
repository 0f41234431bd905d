// Canvas scaling: scale with the screen from the reference resolution, blending width and height.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"

namespace engine {

KNOCKABOUT_REFLECT(Canvas, Behaviour) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFactor() const {
    const Vec2 ref = referenceResolution;
    if (!(ref.x > 0.0f) || !(ref.y > 0.0f)) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space makes 2x wider and 2x taller meet at the same midpoint.
    const float logWidth = std::log2(Screen::width() / ref.x);
    const float logHeight = std::log2(Screen::height() / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect Canvas::canvasRect() const {
    return {Vec2(0.0f), Screen::size() / scaleFactor()};
}

Canvas* Canvas::of(const Entity& entity) {
    for (const Entity* e = &entity; e; e = e->parent())
        if (auto* c = e->get<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine
