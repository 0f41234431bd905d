// The size of the screen in pixels: the window's drawable size, or a fixed 1280×720 in headless runs.
// Cameras take their aspect from it and the UI its resolution.
#pragma once

namespace engine {

class Screen {
  public:
    /// Width in pixels.
    [[nodiscard]] static int width();
    /// Height in pixels.
    [[nodiscard]] static int height();
    /// Width over height.
    [[nodiscard]] static float aspect();
    /// Set by the renderer when the window changes size; sizes below 1 are ignored.
    static void setSize(int width, int height);
    /// Back to the headless size, 1280×720.
    static void reset();

    static constexpr int kHeadlessWidth = 1280;
    static constexpr int kHeadlessHeight = 720;
};

}  // namespace engine
