// Recording and replaying headless runs through the engine's recording format.
#include "app/Recording.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/StateHash.h"
#include "engine/input/InputSystem.h"

namespace app {

// Recorder and replayer wrap each engine frame the same way: beforeFrame deals with the screen
// size, afterFrame with the state hash, and finish with the hash of the end state. A replayer is
// also opened and configured before the engine is seeded and the scene loaded, and installed
// before the first frame.
bool RunRecorder::open(const std::string& path, const Options& options) {
    path_ = path;
    engine::InputRecording header;
    header.seed = options.seed;
    header.scene = options.scene;
    // Matches afterFrame, which stores a hash with every frame it writes.
    header.hashEvery = 1;
    return writer_.open(path, header);
}

void RunRecorder::beforeFrame() {
    // Read ahead of the frame, so a size that changes while it runs is recorded with the next one.
    frameScreen_ = engine::Screen::size();
}

void RunRecorder::afterFrame(engine::Engine& engine, double dt) {
    if (!writer_.isOpen()) return;
    if (writer_.full()) {
        // The file stays whole and replayable; the run it leaves out makes the exit code say so.
        if (!stopNoted_)
            engine::Log::writeError(path_, "the run is longer than a recording holds (" +
                                               std::to_string(writer_.framesWritten()) +
                                               " frames); it stops there");
        stopNoted_ = true;
        return;
    }
    engine::RecordedFrame f;
    // Only changes are stored: a run that stays at the headless size records no screen size at
    // all.
    if (frameScreen_ != recordedScreen_) {
        f.screen = frameScreen_;
        recordedScreen_ = frameScreen_;
    }
    f.frame = engine.clock().frameCount;
    f.dt = dt;
    if (const engine::InputSystem* input = engine::InputSystem::current()) f.input = input->frame();
    f.hash = engine::stateHash(engine.scene());
    writer_.write(f);
}

bool RunRecorder::finish(engine::Engine& engine) {
    // A run that records nothing counts as success, so callers need not ask first.
    if (!writer_.isOpen()) return true;
    return writer_.close(engine::stateHash(engine.scene()));
}

// The pointer is copied into recording_ and only then moved into check_. Members initialise in
// declaration order, so recording_ must stay declared before check_ or it would end up null.
RunReplayer::RunReplayer(std::shared_ptr<const engine::InputRecording> recording, std::string path)
    : recording_(recording), check_(std::move(recording), std::move(path)) {}

std::optional<RunReplayer> RunReplayer::open(const std::string& path) {
    auto recording = engine::InputRecording::load(path);
    if (!recording) return std::nullopt;
    return RunReplayer(std::make_shared<const engine::InputRecording>(std::move(*recording)), path);
}

void RunReplayer::configure(Options& options) const {
    options.seed = recording_->seed;
    options.scene = recording_->scene;
    // Replays play the recorded frames back as fast as they can, with no devices.
    options.headless = true;
}

void RunReplayer::install() const {
    if (engine::InputSystem* input = engine::InputSystem::current())
        input->setBackend(std::make_unique<engine::ReplayInput>(recording_));
}

void RunReplayer::beforeFrame(size_t index) const {
    // The index must be below frames(); a frame without a size keeps the current one.
    if (const auto& size = recording_->frames[index].screen) engine::Screen::setSize(size->x, size->y);
}

void RunReplayer::afterFrame(engine::Engine& engine, size_t index) {
    check_.afterFrame(index, engine::stateHash(engine.scene()));
}

bool RunReplayer::finish(engine::Engine& engine) {
    return check_.finish(engine::stateHash(engine.scene()));
}

}  // namespace app
