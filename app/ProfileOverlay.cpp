// The F3 overlay: gathers the engine's frame step timings over half a second and lays them out as a
// small table in the top-right corner.
#include "app/ProfileOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"

namespace app {
namespace {
using engine::FrameProfile;

// Each frame enters through afterFrame, which handles the toggle, lets gather add the profile's
// latest step times to running sums, and then draws. When the summed real time reaches
// kRefreshSeconds, gather has refresh turn the sums into strings and restart clear them. Drawing
// uses only those stored strings, so the figures hold still between refreshes although the box is
// submitted anew every frame. Visibility and the engine's measuring are switched together in
// setShown.
constexpr float kFontSize = 16.0f;
constexpr float kLineHeight = 20.0f;
constexpr float kMargin = 8.0f;
constexpr float kPadding = 6.0f;
constexpr float kNameWidth = 150.0f;
constexpr float kNumberWidth = 90.0f;
// Frame, entities, the column heads and a row per step.
constexpr int kLineCount = 3 + FrameProfile::kStepCount;

// The pattern must take exactly one double; output beyond 63 characters is cut off.
std::string format(const char* pattern, double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), pattern, value);
    return text.data();
}

// A line of text in a column: `row` counts down from the top of the box.
engine::UiText cell(std::string text, float x, float width, float top, int row, engine::TextAlign align,
                    engine::Color color) {
    engine::UiText item;
    // The y axis points up and a rect starts at its lower edge, hence row + 1: with top at 700,
    // row 0 covers 680 to 700 and row 1 covers 660 to 680.
    item.rect = {x, top - kLineHeight * static_cast<float>(row + 1), width, kLineHeight};
    item.text = std::move(text);
    item.fontSize = kFontSize;
    item.color = color;
    item.align = align;
    return item;
}
}  // namespace

ProfileOverlay::ProfileOverlay(engine::Engine& engine, bool shown) : engine_(engine) {
    // A hidden start leaves the engine's profile setting untouched, since shown_ is already false.
    if (shown) setShown(true);
}

void ProfileOverlay::afterFrame(double realSeconds) {
    const engine::InputSystem* input = engine::InputSystem::current();
    // Raw, so the overlay also answers while an advert holds the game's input.
    if (input && input->rawPressed(engine::Key::F3)) setShown(!shown_);
    if (!shown_) return;
    gather(realSeconds);
    if (engine::Renderer* renderer = engine::Renderer::current()) draw(renderer->overlay());
}

// Sums from an earlier showing are dropped, but lines_ is kept, so the previous figures stay up
// until the next refresh replaces them.
void ProfileOverlay::setShown(bool shown) {
    shown_ = shown;
    engine_.profile().setEnabled(shown);
    seenFrames_ = 0;
    restart();
}

void ProfileOverlay::restart() {
    totalMicros_ = {};
    maxMicros_ = {};
    frames_ = 0;
    seconds_ = 0.0;
}

void ProfileOverlay::gather(double realSeconds) {
    const FrameProfile& profile = engine_.profile();
    if (profile.frames() == seenFrames_) return;
    seenFrames_ = profile.frames();
    // Steps are numbered from 1 and the arrays from 0, so step 1 lands in slot 0.
    for (int step = 1; step <= FrameProfile::kStepCount; ++step) {
        const double micros = profile.step(step).lastMicros;
        const auto i = static_cast<size_t>(step - 1);
        totalMicros_[i] += micros;
        maxMicros_[i] = std::max(maxMicros_[i], micros);
    }
    ++frames_;
    seconds_ += realSeconds;
    // With frames of 0.016 s, 31 of them sum to 0.496 and wait; the 32nd makes 0.512 and
    // refreshes, showing 32 / 0.512 = 62.5 fps.
    if (seconds_ < kRefreshSeconds) return;
    // The text has to be built before restart zeroes the sums. Here frames_ is at least 1 and
    // seconds_ at least kRefreshSeconds, so refresh can divide by both.
    refresh();
    restart();
}

void ProfileOverlay::refresh() {
    const engine::Renderer* renderer = engine::Renderer::current();
    // This is one frame's count, not a mean over the interval, and 0 when there is no renderer.
    const int drawCalls = renderer ? renderer->lastFrame().drawCalls : 0;
    lines_.frame = format("%.1f fps", static_cast<double>(frames_) / seconds_) + ", " +
                   std::to_string(drawCalls) + " draw calls";
    const auto& entities = engine_.scene().entities();
    size_t active = 0;
    size_t components = 0;
    for (const auto& entity : entities) {
        if (entity->activeInHierarchy()) ++active;
        // Components of inactive entities count too.
        components += entity->components().size();
    }
    lines_.entities = std::to_string(entities.size()) + " entities (" + std::to_string(active) +
                      " active), " + std::to_string(components) + " components";
    for (int step = 1; step <= FrameProfile::kStepCount; ++step) {
        const auto i = static_cast<size_t>(step - 1);
        lines_.steps[i] = std::to_string(step) + " " + std::string(FrameProfile::stepName(step));
        // The mean is per measured frame: 480 µs summed over 32 frames reads 15.0.
        lines_.means[i] = format("%.1f", totalMicros_[i] / static_cast<double>(frames_));
        lines_.maxima[i] = format("%.1f", maxMicros_[i]);
    }
}

void ProfileOverlay::draw(engine::UiDrawList& list) const {
    // The frame line is never empty once refresh has run, so it tells whether there is anything to
    // show yet.
    if (lines_.frame.empty()) return;
    const engine::Color text{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color head{1.0f, 0.85f, 0.4f, 1.0f};
    const float width = kNameWidth + 2.0f * kNumberWidth + 2.0f * kPadding;
    const float height = kLineHeight * static_cast<float>(kLineCount) + 2.0f * kPadding;
    // The top-right corner: the top-left is where HUDs and labels usually begin.
    const float top = engine::Screen::height() - kMargin;
    // The box is 150 + 2 * 90 + 2 * 6 = 342 wide, so on a screen 1280 wide it starts at 930 and
    // ends 8 short of the edge.
    const float x = engine::Screen::width() - kMargin - width;
    engine::UiQuad backdrop;
    backdrop.rect = {x, top - height, width, height};
    backdrop.color = {0.0f, 0.0f, 0.0f, 0.8f};
    list.add(backdrop);

    const float left = x + kPadding;
    const float inner = top - kPadding;
    const float meanX = left + kNameWidth;
    const float maxX = meanX + kNumberWidth;
    using engine::TextAlign;
    // The first two rows span the whole inner width because their sentences belong to no column.
    list.add(cell(lines_.frame, left, width - 2.0f * kPadding, inner, 0, TextAlign::Left, text));
    list.add(cell(lines_.entities, left, width - 2.0f * kPadding, inner, 1, TextAlign::Left, text));
    list.add(cell("step", left, kNameWidth, inner, 2, TextAlign::Left, head));
    list.add(cell("mean µs", meanX, kNumberWidth, inner, 2, TextAlign::Right, head));
    list.add(cell("max µs", maxX, kNumberWidth, inner, 2, TextAlign::Right, head));
    for (size_t i = 0; i < lines_.steps.size(); ++i) {
        // Rows 0 to 2 are taken by the lines above. The same 3 is in kLineCount, which sizes the
        // backdrop, so a new heading row must change both.
        const int row = 3 + static_cast<int>(i);
        list.add(cell(lines_.steps[i], left, kNameWidth, inner, row, TextAlign::Left, text));
        list.add(cell(lines_.means[i], meanX, kNumberWidth, inner, row, TextAlign::Right, text));
        list.add(cell(lines_.maxima[i], maxX, kNumberWidth, inner, row, TextAlign::Right, text));
    }
}

}  // namespace app
