// The screen in pixels, y up, origin bottom left: the window's drawable size, or a fixed 1280×720 in
// headless runs. Cameras take their aspect from it, the UI its layout and pointers their coordinates.
#pragma once

#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static constexpr float kHeadlessWidth = 1280.0f;
    static constexpr float kHeadlessHeight = 720.0f;
    /// Width in pixels.
    [[nodiscard]] static float width();
    /// Height in pixels.
    [[nodiscard]] static float height();
    /// Both, as a vector.
    [[nodiscard]] static Vec2 size() { return {width(), height()}; }
    /// Width over height.
    [[nodiscard]] static float aspect() { return width() / height(); }
    /// Set by the window when it changes size; sizes below one pixel are ignored.
    static void setSize(float width, float height);
    /// Back to the headless size.
    static void reset();
};

}  // namespace engine
