// The screen the UI lays out on and pointers are measured in: pixels, y up, origin bottom left.
// Headless runs keep a fixed 1280x720; the window driver sets the window's size.
#pragma once

#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static constexpr float kDefaultWidth = 1280.0f;
    static constexpr float kDefaultHeight = 720.0f;
    /// Screen width in pixels.
    [[nodiscard]] static float width();
    /// Screen height in pixels.
    [[nodiscard]] static float height();
    /// Both, as a vector.
    [[nodiscard]] static Vec2 size() { return {width(), height()}; }
    /// Sets the size (the window driver, on start and on resize); non-positive sizes are ignored.
    static void setSize(float width, float height);
};

}  // namespace engine
