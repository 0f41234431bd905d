// Replay: an input backend that plays a recording's frames back in order, and a check that compares the
// replayed state hashes with the recorded ones and names the first frame that differs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputBackend.h"
#include "engine/input/InputRecording.h"

namespace engine {

class ReplayInput : public InputBackend {
public:
    explicit ReplayInput(std::shared_ptr<const InputRecording> recording)
        : recording_(std::move(recording)) {}
    /// The next recorded frame; nothing held once the recording has run out.
    void sample(InputFrame& out) override;
    /// Frames played so far.
    [[nodiscard]] size_t played() const { return next_; }

private:
    std::shared_ptr<const InputRecording> recording_;
    size_t next_ = 0;
};

class ReplayCheck {
public:
    ReplayCheck(std::shared_ptr<const InputRecording> recording, std::string file)
        : recording_(std::move(recording)), file_(std::move(file)) {}
    /// Compares the hash after replayed frame `index` (0-based) with the recorded one, if any; the first
    /// difference is logged as "replay FILE: diverged at frame N ...".
    void afterFrame(size_t index, uint64_t hash);
    /// Compares the final hash and logs the outcome; true when the replay matched throughout.
    bool finish(uint64_t finalHash);
    /// The engine frame number of the first difference, if any.
    [[nodiscard]] std::optional<uint64_t> firstDivergence() const { return divergence_; }

private:
    std::shared_ptr<const InputRecording> recording_;
    std::string file_;
    std::optional<uint64_t> divergence_;
};

}  // namespace engine
