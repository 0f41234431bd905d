// A sound as PCM samples at the mixer's rate (44.1 kHz, mono or stereo): read from Audio/NAME.wav, or
// synthesised from a small description in Audio/NAME.sound.json (docs/DATA.md), so the game's sounds and
// music need no binary files. A synthesised clip knows its length at load; its samples are made when
// first asked for, or ahead on a background thread (prepare()), since a run that plays nothing aloud
// never needs them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    // A copy would share the synthesis still to come, whose samples go to the first to ask.
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    AudioClip(AudioClip&&) noexcept = default;
    AudioClip& operator=(AudioClip&&) noexcept = default;
    ~AudioClip() override = default;

    /// 1 (mono) or 2 (stereo, interleaved left, right).
    int channels = 1;

    /// Samples in [-1, 1], interleaved by channel. A synthesised clip's are made at the first call here
    /// (or waited for, when a background thread is making them). Main thread only.
    [[nodiscard]] const std::vector<float>& samples() const;
    /// Replaces the samples, and any synthesis still to come.
    void setSamples(std::vector<float> samples);
    /// Starts making a synthesised clip's samples on the background thread, unless they are made already.
    void prepare() const;

    /// Sample frames (one sample per channel each), known before the samples are made.
    [[nodiscard]] size_t frames() const { return channels > 0 ? sampleCount_ / channels : 0; }
    /// Length in seconds.
    [[nodiscard]] float length() const { return static_cast<float>(frames()) / kSampleRate; }

    /// Decodes a RIFF WAV file (PCM 8/16/24/32-bit or float, any rate); false, with `error`, when it is not
    /// one.
    static bool fromWav(const std::string& bytes, AudioClip& out, std::string& error);
    /// Takes a description to synthesise: it is checked and measured now, problems going to the log
    /// against `file` and their part skipped; the samples come later. False when the sound is refused:
    /// longer than 600 s, or more than 2400 s of samples to render.
    static bool fromSynthesis(const nlohmann::json& description, const std::string& file, AudioClip& out);

private:
    struct Synthesis;
    mutable std::vector<float> samples_;
    size_t sampleCount_ = 0;
    // The synthesis still to finish, if any.
    mutable std::shared_ptr<Synthesis> pending_;
};

}  // namespace engine
