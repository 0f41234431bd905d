// The F3 profile overlay of a windowed run: each frame step's mean and longest time over the last half
// second, the frame rate, the last drawn frame's draw calls (the overlay's own included) and the entity
// counts, drawn over everything else with the renderer's text drawing. While it is hidden the engine
// measures nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/FrameProfile.h"

namespace engine {
class Engine;
class UiDrawList;
}  // namespace engine

namespace app {

class ProfileOverlay {
public:
    /// Real seconds of frames that each set of figures sums up.
    static constexpr double kRefreshSeconds = 0.5;

    /// The overlay's text, one line each.
    struct Lines {
        /// Frame rate and draw calls.
        std::string frame;
        /// Entity and component counts.
        std::string entities;
        /// Per step: its number and name (times are in microseconds).
        std::array<std::string, engine::FrameProfile::kStepCount> steps;
        /// Per step: its mean time.
        std::array<std::string, engine::FrameProfile::kStepCount> means;
        /// Per step: its longest time.
        std::array<std::string, engine::FrameProfile::kStepCount> maxima;
    };

    /// Shown from the start (switching the engine's profiling on) or hidden.
    ProfileOverlay(engine::Engine& engine, bool shown);

    /// After each frame, with the real seconds the frame took: F3 toggles the overlay; while shown the
    /// frame's figures are gathered, and the overlay is handed to the renderer for the next frame.
    void afterFrame(double realSeconds);
    [[nodiscard]] bool shown() const { return shown_; }
    /// The text as last refreshed (empty until a first half second was measured).
    [[nodiscard]] const Lines& lines() const { return lines_; }

private:
    void setShown(bool shown);
    void gather(double realSeconds);
    /// Starts a new half second.
    void restart();
    void refresh();
    void draw(engine::UiDrawList& list) const;

    /// The engine whose frames are shown.
    engine::Engine& engine_;
    /// Toggled by F3.
    bool shown_ = false;
    /// The current half second so far: each step's summed and longest time.
    std::array<double, engine::FrameProfile::kStepCount> totalMicros_{};
    std::array<double, engine::FrameProfile::kStepCount> maxMicros_{};
    /// The current half second so far: frames and real seconds.
    int frames_ = 0;
    double seconds_ = 0.0;
    /// The profile's frame count last seen: a frame it did not measure adds nothing.
    uint64_t seenFrames_ = 0;
    /// The text drawn.
    Lines lines_;
};

}  // namespace app
