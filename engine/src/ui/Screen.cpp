// The process-wide screen size, reset between tests.
#include "engine/ui/Screen.h"

#include <cmath>

#include "engine/Resets.h"

namespace engine {
namespace {
// Holds the one screen size that setSize replaces and the getters read; the registered reset
// restores the defaults.
Vec2 g_size{Screen::kDefaultWidth, Screen::kDefaultHeight};
[[maybe_unused]] const bool g_reset = Resets::add([] { g_size = {Screen::kDefaultWidth, Screen::kDefaultHeight}; });
}  // namespace

float Screen::width() { return g_size.x; }
float Screen::height() { return g_size.y; }

void Screen::setSize(float width, float height) {
    // The negated comparisons also catch NaN. A refused size leaves the previous one in place.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
    g_size = {width, height};
}

}  // namespace engine
