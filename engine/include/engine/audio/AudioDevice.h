// Where mixed sound goes: the sound card through SDL, a WAV file (tests and --audio-out), or nowhere.
// The mixer asks the device how many frames it wants, then hands them over as interleaved stereo floats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Frames to mix now, given how many frames of time have passed since the last call.
    [[nodiscard]] virtual int framesWanted(int elapsedFrames) = 0;
    /// Takes `frames` stereo frames.
    virtual void write(const float* stereo, int frames) = 0;
    /// A device that throws the sound away: the mixer then only keeps time.
    [[nodiscard]] virtual bool discards() const { return false; }

    /// The sound card; null, with `error` set, when none opens (no SDL_AUDIODRIVER, no card).
    static std::unique_ptr<AudioDevice> openSdl(std::string& error);
    /// The most sound bytes a WAV file's 32-bit sizes describe, header included.
    static constexpr uint64_t kMaxWavDataBytes = 0xffffffffull - 44u;
    /// 16-bit stereo WAV written as the game runs and finished when the device closes; null when the
    /// file cannot be opened. Sound past `maxDataBytes` is cut off with a logged write error.
    static std::unique_ptr<AudioDevice> wavFile(const std::string& path, std::string& error,
                                                uint64_t maxDataBytes = kMaxWavDataBytes);
    /// Silence: time passes and sounds end, but nothing is mixed.
    static std::unique_ptr<AudioDevice> none();
};

}  // namespace engine
