// Sound synthesis. Noise comes from a generator of its own seeded by the description, so loading a sound
// never disturbs the game's random sequence and the same file always gives the same samples.
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Codec.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
// Samples between retunings of a filter whose cutoff sweeps.
constexpr size_t kRetuneEvery = 16;
// A sound longer than this is a typo, not music.
constexpr float kMaxSeconds = 600.0f;
// Work a step of a sequence costs besides its samples, in samples: reading it is not free.
constexpr double kStepCost = 64.0;

// What a description may still cost; once spent, rendering stops and the sound is refused.
struct Budget {
    const SoundSynth::Limits& limits;
    double samplesLeft = limits.maxWorkSeconds * kRate;
    bool spent = false;

    // Takes `samples` of work for sound reaching up to `end` samples; false, logged once, when too much.
    bool take(double samples, double end, LoadContext& ctx) {
        if (spent) return false;
        if (!(end <= limits.maxSeconds * kRate)) {
            ctx.error("the sound would be longer than " + seconds(limits.maxSeconds) + " seconds");
            spent = true;
        } else if (!(samples <= samplesLeft)) {
            ctx.error("the description asks for more than " + seconds(limits.maxWorkSeconds) +
                      " seconds of sound to be made, all layers, notes and repeats counted");
            spent = true;
        }
        samplesLeft -= samples;
        return !spent;
    }

    static std::string seconds(double s) { return std::to_string(static_cast<long long>(s)); }
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Filter { None, Lowpass, Highpass, Bandpass };

struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;
    float duty = 0.5f;
    float noise = 0.0f;
    float volume = 1.0f;
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
    Filter filter = Filter::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;
    float resonance = 0.7071f;
};

// A two-pole state-variable filter in trapezoidal form: stable at any cutoff, so its cutoff can sweep
// (noise through a swept band-pass is a whoosh, through a low-pass a thud).
struct StateVariable {
    float ic1 = 0.0f;
    float ic2 = 0.0f;
    float k = 1.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;

    /// Works out the coefficients for `cutoff` (Hz); a tangent a sample would cost more than the rest.
    void tune(float cutoff, float resonance) {
        const float g = std::tan(math::kPi * std::min(cutoff, 0.45f * kRate) / kRate);
        k = 1.0f / resonance;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    float process(Filter kind, float in) {
        const float v3 = in - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (kind) {
            case Filter::Lowpass:
                return v2;
            case Filter::Highpass:
                return in - k * v1 - v2;
            case Filter::Bandpass:
                return k * v1;  // unity gain at the centre, whatever the resonance
            case Filter::None:
                break;
        }
        return in;
    }
};

float number(const nlohmann::json& d, const char* key, float fallback, float lo, float hi, LoadContext& ctx) {
    const auto it = d.find(key);
    if (it == d.end()) return fallback;
    auto scope = ctx.at(key);
    if (!it->is_number()) {
        ctx.error("expected a number");
        return fallback;
    }
    const float v = it->get<float>();
    if (v < lo || v > hi) {
        ctx.error("expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return std::clamp(v, lo, hi);
    }
    return v;
}

void readFilter(const nlohmann::json& d, LoadContext& ctx, Tone& t) {
    const auto it = d.find("filter");
    if (it == d.end()) return;
    {
        auto scope = ctx.at("filter");
        const std::string f = it->is_string() ? it->get<std::string>() : "";
        if (f == "lowpass")
            t.filter = Filter::Lowpass;
        else if (f == "highpass")
            t.filter = Filter::Highpass;
        else if (f == "bandpass")
            t.filter = Filter::Bandpass;
        else
            ctx.error("expected one of lowpass, highpass, bandpass");
    }
    t.cutoff = number(d, "cutoff", t.cutoff, 10.0f, 20000.0f, ctx);
    t.cutoffEnd = number(d, "cutoffEnd", 0.0f, 0.0f, 20000.0f, ctx);
    t.resonance = number(d, "resonance", t.resonance, 0.3f, 20.0f, ctx);
}

Tone readTone(const nlohmann::json& d, LoadContext& ctx) {
    Tone t;
    if (const auto it = d.find("waveform"); it != d.end()) {
        auto scope = ctx.at("waveform");
        const std::string w = it->is_string() ? it->get<std::string>() : "";
        if (w == "sine")
            t.wave = Wave::Sine;
        else if (w == "square")
            t.wave = Wave::Square;
        else if (w == "triangle")
            t.wave = Wave::Triangle;
        else if (w == "saw")
            t.wave = Wave::Saw;
        else if (w == "noise")
            t.wave = Wave::Noise;
        else
            ctx.error("expected one of sine, square, triangle, saw, noise");
    }
    t.frequency = number(d, "frequency", t.frequency, 1.0f, 20000.0f, ctx);
    t.frequencyEnd = number(d, "frequencyEnd", 0.0f, 0.0f, 20000.0f, ctx);
    t.duty = number(d, "duty", t.duty, 0.01f, 0.99f, ctx);
    t.noise = number(d, "noise", t.noise, 0.0f, 1.0f, ctx);
    t.volume = number(d, "volume", t.volume, 0.0f, 1.0f, ctx);
    t.attack = number(d, "attack", t.attack, 0.0f, 60.0f, ctx);
    t.decay = number(d, "decay", t.decay, 0.0f, 60.0f, ctx);
    t.sustain = number(d, "sustain", t.sustain, 0.0f, 1.0f, ctx);
    t.release = number(d, "release", t.release, 0.0f, 60.0f, ctx);
    readFilter(d, ctx, t);
    return t;
}

float envelope(const Tone& t, float time, float length) {
    float level = t.sustain;
    if (time < t.attack)
        level = time / t.attack;
    else if (time < t.attack + t.decay)
        level = 1.0f + (t.sustain - 1.0f) * (time - t.attack) / t.decay;
    const float releaseStart = length - t.release;
    if (t.release > 0.0f && time > releaseStart) level *= std::max(0.0f, (length - time) / t.release);
    return level;
}

// Where a render goes: the samples, or with none only their count, when a sound is measured without being
// made. Both walk the same steps, so a measured sound has exactly the length the made one has.
struct Track {
    std::vector<float>* samples = nullptr;
    size_t size = 0;

    void reach(size_t end) {
        if (end <= size) return;
        size = end;
        if (samples) samples->resize(end, 0.0f);
    }
};

struct Noise {
    uint32_t state = 1;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// One note of `length` seconds into `out` from sample `start`, within the budget.
void renderTone(const Tone& t, float frequency, float frequencyEnd, float length, size_t start, Noise& noise,
                Budget& budget, LoadContext& ctx, Track& out) {
    const double samples = static_cast<double>(length) * kRate;
    if (!budget.take(samples, static_cast<double>(start) + samples, ctx)) return;
    const auto count = static_cast<size_t>(samples);
    out.reach(start + count);
    if (!out.samples) return;
    // Sweeps are exponential, so equal times move equal musical intervals: a constant factor a sample.
    const double sweep = frequencyEnd > 0.0f ? std::pow(static_cast<double>(frequencyEnd) / frequency, 1.0 / samples)
                                             : 1.0;
    const double cutoffSweep =
        t.cutoffEnd > 0.0f ? std::pow(static_cast<double>(t.cutoffEnd) / t.cutoff, 1.0 / samples) : 1.0;
    double f = frequency;
    double phase = 0.0;
    StateVariable filter;
    if (t.filter != Filter::None) filter.tune(t.cutoff, t.resonance);
    // The tone's settings as locals and the output as a plain pointer: stores into the output could
    // otherwise alias them, and the loop would read them all again every sample.
    const Tone tone = t;
    float* const dst = out.samples->data() + start;
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate;
        phase += f / kRate;
        if (phase >= 1.0) phase -= std::floor(phase);
        f *= sweep;
        const auto p = static_cast<float>(phase);
        float s = 0.0f;
        switch (tone.wave) {
            case Wave::Sine:
                s = std::sin(2.0f * math::kPi * p);
                break;
            case Wave::Square:
                // Levels chosen so a narrow pulse has no DC (its mean would thump at the start and end),
                // the taller side at full scale.
                s = (p < tone.duty ? 1.0f - tone.duty : -tone.duty) / std::max(tone.duty, 1.0f - tone.duty);
                break;
            case Wave::Triangle:
                s = 1.0f - 4.0f * std::abs(p - 0.5f);
                break;
            case Wave::Saw:
                s = 2.0f * p - 1.0f;
                break;
            case Wave::Noise:
                s = noise.next();
                break;
        }
        if (tone.noise > 0.0f) s = s * (1.0f - tone.noise) + noise.next() * tone.noise;
        if (tone.filter != Filter::None) {
            // A swept cutoff is retuned every few samples: far quicker than the ear follows.
            if (cutoffSweep != 1.0 && i % kRetuneEvery == 0)
                filter.tune(static_cast<float>(tone.cutoff * std::pow(cutoffSweep, static_cast<double>(i))),
                            tone.resonance);
            s = filter.process(tone.filter, s);
        }
        dst[i] += s * envelope(tone, time, length) * tone.volume;
    }
}

void renderSequence(const nlohmann::json& d, const Tone& tone, size_t start, Noise& noise, Budget& budget,
                    LoadContext& ctx, Track& out) {
    const float step = number(d, "noteLength", 0.25f, 0.01f, 10.0f, ctx);
    const int repeat = static_cast<int>(number(d, "repeat", 1.0f, 1.0f, 1000.0f, ctx));
    const nlohmann::json& notes = d["notes"];
    auto scope = ctx.at("notes");
    if (!notes.is_array()) return ctx.error("expected an array of notes");
    size_t at = start;
    for (int r = 0; r < repeat && !budget.spent; ++r)
        for (size_t i = 0; i < notes.size() && !budget.spent; ++i) {
            auto noteScope = ctx.at(i);
            std::string name;
            float steps = 1.0f;
            float hz = 0.0f;
            if (notes[i].is_number()) {
                hz = notes[i].get<float>();
            } else if (notes[i].is_string()) {
                name = notes[i].get<std::string>();
                // "C4:2" holds the note for two steps.
                if (const size_t colon = name.find(':'); colon != std::string::npos) {
                    steps = std::max(0.0f, std::strtof(name.c_str() + colon + 1, nullptr));
                    name.resize(colon);
                }
                if (name != "-" && !SoundSynth::noteFrequency(name, hz)) {
                    if (r == 0) ctx.error("expected a note name like \"C4\", \"F#3\" or \"-\" for a rest");
                    hz = 0.0f;
                }
            } else if (r == 0) {
                ctx.error("expected a note name or a frequency");
            }
            const float length = step * steps;
            const double samples = static_cast<double>(length) * kRate;
            // Every step costs something, so steps held for no time cannot loop for ever either.
            if (!budget.take(kStepCost, static_cast<double>(at) + samples, ctx)) return;
            if (hz > 0.0f) renderTone(tone, hz, 0.0f, length, at, noise, budget, ctx, out);
            if (budget.spent) return;
            at += static_cast<size_t>(samples);
            out.reach(at);
        }
}

void renderOne(const nlohmann::json& d, size_t start, Budget& budget, LoadContext& ctx, Track& out) {
    Noise noise{static_cast<uint32_t>(number(d, "seed", 1.0f, 0.0f, 4.0e9f, ctx)) | 1u};
    const Tone tone = readTone(d, ctx);
    if (d.contains("notes")) return renderSequence(d, tone, start, noise, budget, ctx, out);
    const float length = number(d, "duration", 0.25f, 0.001f, kMaxSeconds, ctx);
    auto scope = ctx.at("duration");
    renderTone(tone, tone.frequency, tone.frequencyEnd, length, start, noise, budget, ctx, out);
}

// Renders into `out`, or only measures it when it holds no samples; false when over budget.
bool renderAll(const nlohmann::json& description, LoadContext& ctx, Track& out,
               const SoundSynth::Limits& limits) {
    Budget budget{limits};
    const auto layers = description.find("layers");
    if (layers == description.end()) {
        renderOne(description, 0, budget, ctx, out);
    } else if (!layers->is_array()) {
        auto scope = ctx.at("layers");
        ctx.error("expected an array of sound descriptions");
    } else {
        for (size_t i = 0; i < layers->size() && !budget.spent; ++i) {
            auto scope = ctx.at("layers");
            auto index = ctx.at(i);
            const nlohmann::json& layer = (*layers)[i];
            if (!layer.is_object()) {
                ctx.error("expected a sound description");
                continue;
            }
            const float startAt = number(layer, "start", 0.0f, 0.0f, kMaxSeconds, ctx);
            renderOne(layer, static_cast<size_t>(startAt * kRate), budget, ctx, out);
        }
    }
    if (budget.spent) return false;
    // The description's own volume scales every layer.
    const float gain =
        layers != description.end() ? number(description, "volume", 1.0f, 0.0f, 1.0f, ctx) : 1.0f;
    if (out.samples)
        for (float& s : *out.samples) s = std::clamp(s * gain, -1.0f, 1.0f);
    return true;
}
}  // namespace

bool SoundSynth::noteFrequency(const std::string& name, float& hz) {
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitones[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        semitone += 1, ++i;
    else if (name[i] == 'b')
        semitone -= 1, ++i;
    if (i >= name.size()) return false;
    char* end = nullptr;
    const long octave = std::strtol(name.c_str() + i, &end, 10);
    if (*end != '\0' || octave < 0 || octave > 9) return false;
    const int fromA4 = static_cast<int>(octave - 4) * 12 + semitone - 9;
    hz = 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
    return true;
}

bool SoundSynth::render(const nlohmann::json& description, LoadContext& ctx, std::vector<float>& out,
                        const Limits& limits) {
    out.clear();
    Track track{&out};
    if (renderAll(description, ctx, track, limits)) return true;
    out = {};
    return false;
}

bool SoundSynth::measure(const nlohmann::json& description, LoadContext& ctx, size_t& samples,
                         const Limits& limits) {
    Track track;
    const bool ok = renderAll(description, ctx, track, limits);
    samples = ok ? track.size : 0;
    return ok;
}

}  // namespace engine
