// The process-wide screen size, reset between tests.
#include "engine/Screen.h"

#include <cmath>

#include "engine/Resets.h"

namespace engine {
namespace {
// Holds one size for the whole process, which starts at the headless size and goes back to it on
// reset.
Vec2 g_size{Screen::kHeadlessWidth, Screen::kHeadlessHeight};
[[maybe_unused]] const bool g_reset = Resets::add(&Screen::reset);
}  // namespace

float Screen::width() {
    return g_size.x;
}
float Screen::height() {
    return g_size.y;
}

void Screen::setSize(float width, float height) {
    // The negated comparisons also refuse NaN. A refused size leaves the old one in place.
    if (!(width >= 1.0f) || !(height >= 1.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
    g_size = {width, height};
}

void Screen::reset() {
    g_size = {kHeadlessWidth, kHeadlessHeight};
}

}  // namespace engine
