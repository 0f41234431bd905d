// The screen size that cameras and the UI read.
#include "engine/render/Screen.h"

#include "engine/Resets.h"

namespace engine {
namespace {
int g_width = Screen::kHeadlessWidth;
int g_height = Screen::kHeadlessHeight;
[[maybe_unused]] const bool g_reset = Resets::add(&Screen::reset);
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::aspect() {
    return static_cast<float>(g_width) / static_cast<float>(g_height);
}

void Screen::setSize(int width, int height) {
    // A size below 1 leaves the last one in place, as a minimised window may report 0. So
    // setSize() never stores a zero height, by which aspect() would divide.
    if (width < 1 || height < 1) return;
    g_width = width;
    g_height = height;
}

void Screen::reset() {
    g_width = kHeadlessWidth;
    g_height = kHeadlessHeight;
}

}  // namespace engine
