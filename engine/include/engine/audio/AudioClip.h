// A sound as PCM samples at the mixer's rate (44.1 kHz, mono or stereo): read from Audio/NAME.wav, or
// synthesised when loaded from a small description in Audio/NAME.sound.json (docs/DATA.md), so the
// game's sounds and music need no binary files.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;

    /// 1 (mono) or 2 (stereo, interleaved left, right).
    int channels = 1;
    /// Samples in [-1, 1], interleaved by channel.
    std::vector<float> samples;

    /// Sample frames (one sample per channel each).
    [[nodiscard]] size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    /// Length in seconds.
    [[nodiscard]] float length() const { return static_cast<float>(frames()) / kSampleRate; }

    /// Decodes a RIFF WAV file (PCM 8/16/24/32-bit or float, any rate); false, with `error`, when it is not
    /// one.
    static bool fromWav(const std::string& bytes, AudioClip& out, std::string& error);
    /// Synthesises a description; problems go to the log against `file` and their part is skipped. False
    /// when the sound is refused: longer than 600 s, or more than 2400 s of samples to render.
    static bool fromSynthesis(const nlohmann::json& description, const std::string& file, AudioClip& out);
};

}  // namespace engine
