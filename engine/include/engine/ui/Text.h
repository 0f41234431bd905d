// A line or block of text drawn inside its UIRect with a font size and an alignment.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// Where text sits inside its rectangle.
enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Behaviour {
public:
    std::string text;
    /// Size in canvas units (scaled with the canvas and with the vertical transform scale).
    int fontSize = 24;
    Color color;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Whether pointers hit this text (off by default: labels let clicks through to their button).
    bool pointerTarget = false;
};

}  // namespace engine
