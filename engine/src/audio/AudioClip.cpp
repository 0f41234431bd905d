// AudioClip assets: the "Audio" folder holds NAME.wav and NAME.sound.json. WAV data is converted to the
// mixer's rate once, at load, so mixing never resamples.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "SoundSynth.h"
#include "core/BackgroundTask.h"
#include "engine/Assets.h"
#include "engine/Codec.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The samples of a description still to be made, by the background thread or at the first call for them.
struct AudioClip::Synthesis {
    Synthesis(const nlohmann::json& description, const std::string& file)
        : task([description, file] {
              // Its problems were told as it was measured.
              LoadContext quiet(file);
              quiet.setQuiet(true);
              std::vector<float> samples;
              SoundSynth::render(description, quiet, samples);
              return samples;
          }) {}

    BackgroundTask<std::vector<float>> task;
};

namespace {

// A header's rate comes from the file: outside these bounds resampling would blow a few bytes up into
// gigabytes (or into nothing).
constexpr uint32_t kMinWavRate = 1000;
constexpr uint32_t kMaxWavRate = 768000;
// As long as a synthesised sound may be.
constexpr double kMaxWavSeconds = 600.0;
// Ten minutes of 16-bit stereo at 96 kHz, with room for headers.
constexpr size_t kMaxWavBytes = size_t{256} << 20;

uint32_t readU32(const std::string& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t readU16(const std::string& b, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

float sampleAt(const std::string& b, size_t at, int bits, bool isFloat) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    if (isFloat) {
        float f = 0.0f;
        std::memcpy(&f, p, 4);
        // The mixer relies on samples in [-1, 1]; a NaN would silence everything it is mixed with.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
        case 24: {
            const int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                                   (static_cast<uint32_t>(p[1]) << 16) |
                                                   (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default: {
            int32_t v = 0;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v) / 2147483648.0f;
        }
    }
}

// Linear resampling to the mixer's rate: enough for effects; the game's own sounds are made at that rate.
std::vector<float> resample(const std::vector<float>& in, int channels, uint32_t rate) {
    if (rate == static_cast<uint32_t>(AudioClip::kSampleRate) || in.empty()) return in;
    const size_t inFrames = in.size() / channels;
    const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
    const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
    std::vector<float> out(outFrames * channels);
    for (size_t f = 0; f < outFrames; ++f) {
        const double src = static_cast<double>(f) * step;
        const size_t i = static_cast<size_t>(src);
        const size_t j = std::min(i + 1, inFrames - 1);
        const auto t = static_cast<float>(src - static_cast<double>(i));
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = in[i * channels + c] * (1.0f - t) + in[j * channels + c] * t;
    }
    return out;
}

std::shared_ptr<Asset> loadWav(const std::string& path, const std::string& file) {
    std::string bytes;
    std::string error;
    if (!Assets::readFile(path, bytes, kMaxWavBytes, error)) {
        Log::dataError(file, "", error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    if (!AudioClip::fromWav(bytes, *clip, error)) {
        Log::dataError(file, "", error);
        return nullptr;
    }
    return clip;
}

std::shared_ptr<Asset> loadSynthesis(const std::string& path, const std::string& file) {
    nlohmann::json json;
    if (!readJsonFile(path, file, json)) return nullptr;
    if (!json.is_object()) {
        Log::dataError(file, "", "not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    if (!AudioClip::fromSynthesis(json, file, *clip)) return nullptr;
    // Samples only a run that sounds will hear are made ahead.
    if (const AudioMixer* mixer = AudioMixer::current(); mixer && mixer->playsSound()) clip->prepare();
    return clip;
}

[[maybe_unused]] const bool g_wav = Assets::registerKind("Audio", ".wav", &loadWav);
[[maybe_unused]] const bool g_synth = Assets::registerKind("Audio", ".sound.json", &loadSynthesis);

}  // namespace

const std::vector<float>& AudioClip::samples() const {
    if (pending_) {
        samples_ = pending_->task.take();
        pending_.reset();
    }
    return samples_;
}

void AudioClip::setSamples(std::vector<float> samples) {
    samples_ = std::move(samples);
    sampleCount_ = samples_.size();
    pending_.reset();
}

void AudioClip::prepare() const {
    if (pending_) pending_->task.start();
}

bool AudioClip::fromWav(const std::string& bytes, AudioClip& out, std::string& error) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    size_t dataAt = 0;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = readU32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            format = readU16(bytes, body);
            channels = readU16(bytes, body + 2);
            rate = readU32(bytes, body + 4);
            bits = readU16(bytes, body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26 && body + 26 <= bytes.size())
                format = readU16(bytes, body + 24);
        } else if (id == "data") {
            dataAt = body;
            dataSize = std::min(size, bytes.size() - body);
        }
        at = body + size + (size & 1);
    }
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        error = "unsupported WAV encoding (PCM 8/16/24/32-bit or 32-bit float only)";
        return false;
    }
    if (channels == 0 || rate == 0 || dataAt == 0) {
        error = "WAV file without format or data";
        return false;
    }
    if (rate < kMinWavRate || rate > kMaxWavRate) {
        error = "WAV sample rate " + std::to_string(rate) + " Hz is outside 1000-768000 Hz";
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(bits / 8) * channels;
    const size_t frames = dataSize / frameBytes;
    if (static_cast<double>(frames) / rate > kMaxWavSeconds) {
        error = "WAV file longer than 600 seconds";
        return false;
    }
    // More than two channels keep the first two.
    const int keep = channels >= 2 ? 2 : 1;
    std::vector<float> samples(frames * keep);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < keep; ++c)
            samples[f * keep + c] = sampleAt(bytes, dataAt + f * frameBytes + c * (bits / 8), bits, isFloat);
    out.channels = keep;
    out.setSamples(resample(samples, keep, rate));
    return true;
}

bool AudioClip::fromSynthesis(const nlohmann::json& description, const std::string& file, AudioClip& out) {
    LoadContext ctx(file);
    out.channels = 1;
    out.setSamples({});
    if (!SoundSynth::measure(description, ctx, out.sampleCount_)) return false;
    out.pending_ = std::make_shared<Synthesis>(description, file);
    return true;
}

}  // namespace engine
