// Playing a recording back and checking it against the recorded hashes.
#include "engine/input/ReplayInput.h"

#include "engine/Log.h"

namespace engine {

// Plays recorded frames back as an input backend and checks that the run gives the recorded
// hashes. Each sample hands out the next frame, or an empty one when the recording is missing or
// used up. ReplayCheck compares hashes frame by frame and once more at the end, keeping only the
// first divergence.
void ReplayInput::sample(InputFrame& out) {
    if (!recording_ || next_ >= recording_->frames.size()) {
        out = InputFrame{};
        return;
    }
    out = recording_->frames[next_++].input;
}

void ReplayCheck::afterFrame(size_t index, uint64_t hash) {
    if (divergence_ || !recording_ || index >= recording_->frames.size()) return;
    const RecordedFrame& f = recording_->frames[index];
    // A frame recorded without a hash cannot diverge.
    if (!f.hash || *f.hash == hash) return;
    divergence_ = f.frame;
    Log::error("replay " + file_ + ": diverged at frame " + std::to_string(f.frame) + ": recorded hash " +
               hashHex(*f.hash) + ", replayed " + hashHex(hash));
}

bool ReplayCheck::finish(uint64_t finalHash) {
    if (!recording_) return false;
    const bool finalMatches = finalHash == recording_->finalHash;
    // After an earlier divergence a differing final hash is expected, so it is not logged again.
    if (!finalMatches && !divergence_)
        Log::error("replay " + file_ + ": final hash " + hashHex(finalHash) + " differs from the recorded " +
                   hashHex(recording_->finalHash));
    if (finalMatches && !divergence_)
        Log::info("replay " + file_ + ": " + std::to_string(recording_->frames.size()) +
                  " frames, final hash " + hashHex(finalHash) + " matches");
    return finalMatches && !divergence_;
}

}  // namespace engine
