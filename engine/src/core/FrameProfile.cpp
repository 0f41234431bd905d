// Frame step timings: each step's time is the steady clock's advance since the previous step ended.
#include "engine/FrameProfile.h"

#include <algorithm>

namespace engine {
namespace {
// The frame's steps as Engine::frame numbers them.
constexpr std::array<std::string_view, FrameProfile::kStepCount> kStepNames = {
    "time",          "starts",    "fixed_steps", "input",        "ui_events",   "update",
    "delayed_calls", "animation", "late_update", "render_audio", "end_of_frame"};
}  // namespace

std::string_view FrameProfile::stepName(int step) {
    if (step < 1 || step > kStepCount) return "?";
    return kStepNames[index(step)];
}

void FrameProfile::setEnabled(bool on) {
    if (on && !enabled_) clear();
    enabled_ = on;
}

double FrameProfile::meanMicros(int step) const {
    return frames_ == 0 ? 0.0 : steps_[index(step)].totalMicros / static_cast<double>(frames_);
}

void FrameProfile::clear() {
    steps_ = {};
    frames_ = 0;
}

void FrameProfile::record(int step) {
    const Clock::time_point now = Clock::now();
    const double micros = std::chrono::duration<double, std::micro>(now - mark_).count();
    mark_ = now;
    StepTiming& timing = steps_[index(step)];
    timing.lastMicros = micros;
    timing.totalMicros += micros;
    timing.maxMicros = std::max(timing.maxMicros, micros);
    if (step == kStepCount) ++frames_;
}

}  // namespace engine
