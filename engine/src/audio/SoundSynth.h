// Renders a synthesis description (docs/DATA.md, "Sounds") to mono samples at the mixer's rate: a
// waveform with an envelope and a pitch sweep, mixed noise, a swept filter, a note sequence, and layers
// mixed together.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;

class SoundSynth {
public:
    /// What one description may cost.
    struct Limits {
        /// Longest sound made.
        double maxSeconds = 600.0;
        /// Seconds of samples rendered in all, every layer, note and repeat counted (each step of a
        /// sequence costs 64 samples more): values each within range may still multiply into hours of work.
        double maxWorkSeconds = 2400.0;
    };

    /// The samples of a description into `out`; problems are logged through `ctx` and their part left at
    /// its default. False, with nothing in `out`, when the sound or the work to make it is over budget.
    static bool render(const nlohmann::json& description, LoadContext& ctx, std::vector<float>& out,
                       const Limits& limits);
    /// As render() within the standard limits.
    static bool render(const nlohmann::json& description, LoadContext& ctx, std::vector<float>& out) {
        return render(description, ctx, out, Limits{});
    }

    /// The number of samples render() would make, without making them: the same problems are logged and
    /// the same budget spent. False, with 0, when render() would refuse the sound.
    static bool measure(const nlohmann::json& description, LoadContext& ctx, size_t& samples,
                        const Limits& limits);
    static bool measure(const nlohmann::json& description, LoadContext& ctx, size_t& samples) {
        return measure(description, ctx, samples, Limits{});
    }

    /// Frequency in Hz of a note name ("A4" = 440, "C#3", "Bb2"); false when it is not one.
    static bool noteFrequency(const std::string& name, float& hz);
};

}  // namespace engine
