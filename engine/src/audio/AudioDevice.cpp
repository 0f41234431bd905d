// The three audio devices. The SDL device is fed by queueing (SDL_QueueAudio) from the main thread, so
// the mixer needs no lock: each frame tops the queue up to a little more than a frame of sound.
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/audio/AudioClip.h"
#include "platform/LibraryNoise.h"

namespace engine {
namespace {
// Enough queued sound to ride over a slow frame, little enough that effects feel immediate.
constexpr int kQueueFrames = AudioClip::kSampleRate / 15;

int16_t toPcm(float s) {
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

class SdlDevice : public AudioDevice {
public:
    explicit SdlDevice(SDL_AudioDeviceID id) : id_(id) { SDL_PauseAudioDevice(id_, 0); }
    ~SdlDevice() override {
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int framesWanted(int elapsedFrames) override {
        const int queued = static_cast<int>(SDL_GetQueuedAudioSize(id_) / (2 * sizeof(int16_t)));
        return std::max(0, std::max(kQueueFrames, elapsedFrames * 2) - queued);
    }
    void write(const float* stereo, int frames) override {
        pcm_.resize(static_cast<size_t>(frames) * 2);
        for (size_t i = 0; i < pcm_.size(); ++i) pcm_[i] = toPcm(stereo[i]);
        SDL_QueueAudio(id_, pcm_.data(), static_cast<Uint32>(pcm_.size() * sizeof(int16_t)));
    }

private:
    SDL_AudioDeviceID id_;
    std::vector<int16_t> pcm_;
};

// The RIFF sizes are 32-bit: the file stops growing at the last whole frame they can describe, and says so.
class WavFileDevice : public AudioDevice {
public:
    static constexpr uint32_t kHeaderBytes = 44;
    static constexpr uint32_t kFrameBytes = 4;

    WavFileDevice(std::unique_ptr<OutputFile> file, uint64_t maxDataBytes)
        : file_(std::move(file)),
          maxFrames_(std::min<uint64_t>(maxDataBytes, kMaxWavDataBytes) / kFrameBytes) {
        const auto header = headerFor(0);
        file_->write(header.data(), header.size());
    }
    ~WavFileDevice() override {
        // The header's sizes are known only now.
        const auto header = headerFor(frames_);
        file_->writeAt(0, header.data(), header.size());
        file_->close();
    }
    int framesWanted(int elapsedFrames) override { return elapsedFrames; }
    void write(const float* stereo, int frames) override {
        if (frames <= 0 || full_ || !file_->ok()) return;
        uint64_t take = static_cast<uint64_t>(frames);
        if (frames_ + take > maxFrames_) {
            take = maxFrames_ - frames_;
            full_ = true;
            Log::writeError(file_->path(), "longer than a WAV file holds (4 GiB); the sound stops there");
        }
        pcm_.resize(static_cast<size_t>(take) * 2);
        for (size_t i = 0; i < pcm_.size(); ++i) pcm_[i] = toPcm(stereo[i]);
        if (file_->write(pcm_.data(), pcm_.size() * sizeof(int16_t))) frames_ += take;
    }

private:
    static void put32(std::array<unsigned char, kHeaderBytes>& h, size_t at, uint32_t v) {
        for (size_t i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    static void put16(std::array<unsigned char, kHeaderBytes>& h, size_t at, uint16_t v) {
        h[at] = static_cast<unsigned char>(v);
        h[at + 1] = static_cast<unsigned char>(v >> 8);
    }
    static std::array<unsigned char, kHeaderBytes> headerFor(uint64_t frames) {
        std::array<unsigned char, kHeaderBytes> h{};
        const auto data = static_cast<uint32_t>(frames * kFrameBytes);
        std::memcpy(h.data(), "RIFF", 4);
        put32(h, 4, 36 + data);
        std::memcpy(h.data() + 8, "WAVEfmt ", 8);
        put32(h, 16, 16);
        put16(h, 20, 1);
        put16(h, 22, 2);
        put32(h, 24, AudioClip::kSampleRate);
        put32(h, 28, AudioClip::kSampleRate * kFrameBytes);
        put16(h, 32, kFrameBytes);
        put16(h, 34, 16);
        std::memcpy(h.data() + 36, "data", 4);
        put32(h, 40, data);
        return h;
    }
    std::unique_ptr<OutputFile> file_;
    uint64_t maxFrames_ = 0;
    uint64_t frames_ = 0;
    /// The size limit was reached: the rest of the run is silent in the file.
    bool full_ = false;
    std::vector<int16_t> pcm_;
};

class NoDevice : public AudioDevice {
public:
    int framesWanted(int elapsedFrames) override { return elapsedFrames; }
    void write(const float*, int) override {}
    [[nodiscard]] bool discards() const override { return true; }
};

std::unique_ptr<AudioDevice> openSdlDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlDevice>(id);
}
}  // namespace

// The sound libraries SDL tries in turn complain about every device they miss; the caller reports a
// failure in its own words, so theirs matter only when a driver was named.
std::unique_ptr<AudioDevice> AudioDevice::openSdl(std::string& error) {
    platform::LibraryNoise noise;
    auto device = openSdlDevice(error);
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    noise.finish(!device && asked && *asked);
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::wavFile(const std::string& path, std::string& error,
                                                  uint64_t maxDataBytes) {
    auto file = std::make_unique<OutputFile>();
    if (!file->open(path)) {
        error = "cannot write " + path;
        return nullptr;
    }
    return std::make_unique<WavFileDevice>(std::move(file), maxDataBytes);
}

std::unique_ptr<AudioDevice> AudioDevice::none() {
    return std::make_unique<NoDevice>();
}

}  // namespace engine
