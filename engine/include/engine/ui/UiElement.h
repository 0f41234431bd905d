// What the renderer draws of the UI: one entry per visible image, slider fill or text, with everything
// needed to draw it, in painting order (back to front) or the reverse.
#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class Component;
class Entity;

enum class UiElementKind : uint8_t { Image, SliderFill, Text };

struct UiElement {
    UiElementKind kind = UiElementKind::Image;
    /// Screen pixels, y up.
    Rect screenRect;
    Color color;
    /// Texture name ("" for a plain colour); valid while the component is unchanged.
    std::string_view sprite;
    /// The string of a text element.
    std::string_view text;
    /// Font size in screen pixels (the canvas scale and the vertical transform scale applied).
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Sort order of the canvas it belongs to.
    int canvasOrder = 0;
    /// Whether it catches pointers.
    bool pointerTarget = false;
    /// Whether it is drawn (transparent targets still catch pointers).
    bool visible = true;
    /// The component it comes from and its entity.
    const Component* source = nullptr;
    Entity* entity = nullptr;
};

}  // namespace engine
