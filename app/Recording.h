// Recording a run (--record FILE) and playing one back (--replay FILE): the seed, the scene, every
// frame's time and input, and the state hash after each frame, so a replay checks itself.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/Screen.h"
#include "engine/input/InputRecording.h"
#include "engine/input/ReplayInput.h"

namespace engine {
class Engine;
}

namespace app {

class RunRecorder {
public:
    /// Starts a recording of the run the options describe; false (logged) when the file cannot be written.
    bool open(const std::string& path, const Options& options);
    /// Notes the screen size the coming frame runs with.
    void beforeFrame();
    /// Records the frame just run with `dt` seconds (its input, the screen size if it changed, the state
    /// hash after it). A recording stops, with a message, at the most frames a replay reads.
    void afterFrame(engine::Engine& engine, double dt);
    /// Writes the end record with the final hash; false when writing failed.
    bool finish(engine::Engine& engine);
    [[nodiscard]] bool active() const { return writer_.isOpen(); }

private:
    engine::RecordingWriter writer_;
    /// The screen size the recording says the replay has now; a replay starts headless.
    engine::Vec2 recordedScreen_{engine::Screen::kHeadlessWidth, engine::Screen::kHeadlessHeight};
    /// The screen size the frame being run has.
    engine::Vec2 frameScreen_ = recordedScreen_;
    /// The recording's file, for messages.
    std::string path_;
    /// Whether the frame limit has been reported.
    bool stopNoted_ = false;
};

class RunReplayer {
public:
    /// Reads a replay file; none (with a message naming the file and frame) when it is broken.
    [[nodiscard]] static std::optional<RunReplayer> open(const std::string& path);
    /// The recorded seed and scene replace the command line's.
    void configure(Options& options) const;
    /// Feeds the recorded input to the live input system instead of the devices.
    void install() const;
    /// Recorded frames.
    [[nodiscard]] size_t frames() const { return recording_->frames.size(); }
    /// Gives the screen the size recorded for frame `index`, if it changed there.
    void beforeFrame(size_t index) const;
    /// Seconds frame `index` was run with.
    [[nodiscard]] double frameSeconds(size_t index) const { return recording_->frames[index].dt; }
    /// Checks the state after replayed frame `index` against the recording.
    void afterFrame(engine::Engine& engine, size_t index);
    /// Checks the final state and logs the outcome; true when the replay matched throughout.
    bool finish(engine::Engine& engine);

private:
    RunReplayer(std::shared_ptr<const engine::InputRecording> recording, std::string path);
    std::shared_ptr<const engine::InputRecording> recording_;
    engine::ReplayCheck check_;
};

}  // namespace app
