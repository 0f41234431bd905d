// Where frame time goes: the wall-clock time of each numbered step of Engine::frame, on a steady clock,
// while profiling is on. Switched off, a step costs the engine one test of a flag.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace engine {

/// Wall-clock figures of one frame step, in microseconds.
struct StepTiming {
    /// The step's time in the last measured frame.
    double lastMicros = 0.0;
    /// Sum over every measured frame.
    double totalMicros = 0.0;
    /// The step's longest time in one frame.
    double maxMicros = 0.0;
};

class FrameProfile {
public:
    /// The numbered steps of Engine::frame, 1 to kStepCount.
    static constexpr int kStepCount = 11;

    /// Short name of a step ("time", "update", ...), by its number.
    [[nodiscard]] static std::string_view stepName(int step);

    /// Starts or stops measuring, from the next frame on; starting clears what was measured.
    void setEnabled(bool on);
    [[nodiscard]] bool enabled() const { return enabled_; }
    /// Frames measured since profiling was switched on.
    [[nodiscard]] uint64_t frames() const { return frames_; }
    /// The figures of a step, by its number.
    [[nodiscard]] const StepTiming& step(int step) const { return steps_[index(step)]; }
    /// A step's mean time over the measured frames, in microseconds.
    [[nodiscard]] double meanMicros(int step) const;
    /// Forgets every figure.
    void clear();

    /// A frame begins (the engine calls this).
    void beginFrame() {
        measuring_ = enabled_;
        if (measuring_) mark_ = Clock::now();
    }
    /// A step ended; steps are timed back to back, so each runs from the end of the one before.
    void endStep(int step) {
        if (measuring_) record(step);
    }

private:
    using Clock = std::chrono::steady_clock;
    [[nodiscard]] static size_t index(int step) { return static_cast<size_t>(step - 1); }
    void record(int step);

    /// The figures of each step, by index (step number - 1).
    std::array<StepTiming, kStepCount> steps_{};
    /// When the step under way began.
    Clock::time_point mark_{};
    /// Frames measured to their last step.
    uint64_t frames_ = 0;
    /// Asked for: measure from the next frame on.
    bool enabled_ = false;
    // Whether the frame under way began with profiling on: switching mid-frame waits for the next.
    bool measuring_ = false;
};

}  // namespace engine
