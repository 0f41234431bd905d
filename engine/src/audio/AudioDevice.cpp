// The three audio devices. The SDL device is fed by queueing (SDL_QueueAudio) from the main thread, so
// the mixer needs no lock: each frame tops the queue up to a little more than a frame of sound.
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/audio/AudioClip.h"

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

class WavFileDevice : public AudioDevice {
public:
    explicit WavFileDevice(std::FILE* file) : file_(file) { writeHeader(0); }
    ~WavFileDevice() override {
        // The header's sizes are known only now.
        std::fseek(file_, 0, SEEK_SET);
        writeHeader(frames_);
        std::fclose(file_);
    }
    int framesWanted(int elapsedFrames) override { return elapsedFrames; }
    void write(const float* stereo, int frames) override {
        pcm_.resize(static_cast<size_t>(frames) * 2);
        for (size_t i = 0; i < pcm_.size(); ++i) pcm_[i] = toPcm(stereo[i]);
        std::fwrite(pcm_.data(), sizeof(int16_t), pcm_.size(), file_);
        frames_ += static_cast<uint32_t>(frames);
    }

private:
    void put32(uint32_t v) { std::fwrite(&v, 4, 1, file_); }
    void put16(uint16_t v) { std::fwrite(&v, 2, 1, file_); }
    void writeHeader(uint32_t frames) {
        const uint32_t data = frames * 4;
        std::fwrite("RIFF", 1, 4, file_);
        put32(36 + data);
        std::fwrite("WAVEfmt ", 1, 8, file_);
        put32(16);
        put16(1);
        put16(2);
        put32(AudioClip::kSampleRate);
        put32(AudioClip::kSampleRate * 4);
        put16(4);
        put16(16);
        std::fwrite("data", 1, 4, file_);
        put32(data);
    }
    std::FILE* file_;
    uint32_t frames_ = 0;
    std::vector<int16_t> pcm_;
};

class NoDevice : public AudioDevice {
public:
    int framesWanted(int elapsedFrames) override { return elapsedFrames; }
    void write(const float*, int) override {}
    [[nodiscard]] bool discards() const override { return true; }
};
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::openSdl(std::string& error) {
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

std::unique_ptr<AudioDevice> AudioDevice::wavFile(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return nullptr;
    }
    return std::make_unique<WavFileDevice>(file);
}

std::unique_ptr<AudioDevice> AudioDevice::none() {
    return std::make_unique<NoDevice>();
}

}  // namespace engine
