// Recordings of a run: the seed and scene, then every frame's time, raw input and (every Nth frame) the
// state hash, then an end record with the final hash. The file is JSON lines, one record a line:
//
//   {"replay": 2, "seed": 7, "scene": "Sandbox", "hashEvery": 1}
//   {"frame": 1, "dt": 0.016666666666666666, "held": ["right"], "down": ["right"], "hash": "00ab..."}
//   {"frame": 2, "dt": 0.016666666666666666, "pads": [{"connected": true}, {"held": 4, "down": 4}]}
//   {"end": true, "frames": 600, "finalHash": "00ab..."}
//
// "pads" holds each pad slot's buttons (masks, bit n for joystick button n), "stick" and "dpad". It is left
// out when all the joypad input is pad 0's, and a frame without it gives all of it to pad 0: so version 1
// files, from before pads were told apart, replay as they were recorded.
// A replay file comes from outside, so reading it checks every field and bounds every size; a truncated
// or broken file gives one message naming the file and the frame, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/OutputFile.h"
#include "engine/input/InputFrame.h"

namespace engine {

struct RecordedFrame {
    /// The engine's frame count of this frame (the first frame is 1).
    uint64_t frame = 0;
    /// Real seconds the frame was run with.
    double dt = 0.0;
    InputFrame input;
    /// The state hash after the frame, when recorded for it.
    std::optional<uint64_t> hash;
    /// The screen size in pixels from this frame on, when it changed (a window resized); a recording
    /// starts at the headless 1280×720.
    std::optional<Vec2> screen;
};

class InputRecording {
public:
    static constexpr int kFormatVersion = 2;
    /// The oldest version still read.
    static constexpr int kOldestVersion = 1;
    /// Bounds on what a replay file may hold.
    static constexpr uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;
    static constexpr size_t kMaxLineBytes = 64u * 1024u;
    static constexpr size_t kMaxTouches = 16;
    /// About four and a half hours at 60 frames a second.
    static constexpr size_t kMaxFrames = 1000000;
    static constexpr int kMaxHashEvery = 100000;

    uint64_t seed = 0;
    std::string scene;
    /// A hash is recorded on every frame whose number is a multiple of this.
    int hashEvery = 1;
    std::vector<RecordedFrame> frames;
    /// The hash after the last frame.
    uint64_t finalHash = 0;

    /// Reads a replay file; on any problem logs "replay FILE: frame N: reason" and gives none.
    [[nodiscard]] static std::optional<InputRecording> load(const std::string& path);
    /// Parses replay text; `file` names it in messages.
    [[nodiscard]] static std::optional<InputRecording> parse(std::string_view text, const std::string& file);

    /// The header line.
    [[nodiscard]] std::string headerLine() const;
    /// One frame's line.
    [[nodiscard]] static std::string frameLine(const RecordedFrame& frame);
    /// The end line.
    [[nodiscard]] static std::string endLine(uint64_t frames, uint64_t finalHash);
    /// The whole file as text.
    [[nodiscard]] std::string toText() const;
};

/// Writes a recording as the run goes, a line per frame, so a crash still leaves the frames so far.
/// Every write is checked; a failure is logged once as a write error.
class RecordingWriter {
public:
    /// Opens `path` and writes the header; false (and a logged error) when it cannot be written.
    bool open(const std::string& path, const InputRecording& header);
    /// Appends one frame; false once the file is full (`kMaxFrames`) or a write failed.
    bool write(const RecordedFrame& frame);
    /// Writes the end record and closes; false when writing failed.
    bool close(uint64_t finalHash);
    [[nodiscard]] bool isOpen() const { return out_.isOpen(); }
    /// Whether the recording holds as many frames as a replay reads; later frames are not written.
    [[nodiscard]] bool full() const { return frames_ >= InputRecording::kMaxFrames; }
    [[nodiscard]] uint64_t framesWritten() const { return frames_; }

private:
    OutputFile out_;
    uint64_t frames_ = 0;
};

/// A hash as 16 hex digits.
[[nodiscard]] std::string hashHex(uint64_t hash);

}  // namespace engine
