// Clips: the synthesis description (lengths, levels, notes, layers, bad data) and WAV decoding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../../engine/src/audio/SoundSynth.h"
#include "engine/Assets.h"
#include "engine/JsonFile.h"
#include "engine/LoadContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Largest distance from zero on either side; a clip without samples gives 0.
float peak(const AudioClip& c) {
    float p = 0.0f;
    for (float s : c.samples()) p = std::max(p, std::abs(s));
    return p;
}

// Shows a constant offset in the signal. The sum is kept in double so that many small samples do
// not lose precision, and the divisor is at least 1, so an empty clip gives 0.
double mean(const AudioClip& c) {
    double sum = 0.0;
    for (float s : c.samples()) sum += s;
    return sum / static_cast<double>(std::max<size_t>(c.samples().size(), 1));
}

// Root mean square of the middle half, away from the envelope's ends.
float steadyLevel(const AudioClip& c) {
    // A clip of 0.4 s is measured from 0.1 s to 0.3 s.
    const size_t from = c.samples().size() / 4;
    const size_t to = c.samples().size() * 3 / 4;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(c.samples()[i]) * c.samples()[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(to - from, 1))));
}

// The result of the load is dropped: a bad description is judged by what it logs, and the clip
// comes back as the load left it.
AudioClip synth(const std::string& description) {
    AudioClip clip;
    AudioClip::fromSynthesis(nlohmann::json::parse(description), "t.sound.json", clip);
    return clip;
}

TEST(AudioClip, SynthNoteNames) {
    struct Case {
        const char* name;
        float hz;
    };
    // Equal temperament from A4 = 440 Hz, where a semitone is a factor of 2^(1/12). C4 lies nine
    // semitones lower: 440 × 2^(−9/12) = 261.626. Bb2 is one above A2: 110 × 1.05946 = 116.541.
    for (const Case& c : {Case{"A4", 440.0f}, Case{"A3", 220.0f}, Case{"C4", 261.626f}, Case{"C#4", 277.183f},
                          Case{"Bb2", 116.541f}}) {
        float hz = 0.0f;
        ASSERT_TRUE(SoundSynth::noteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 0.01f) << c.name;
    }
    float hz = 0.0f;
    // A name needs a letter from A to G, at most one accidental sign and one octave digit; each of
    // these breaks one of those rules.
    for (const char* bad : {"H4", "C", "C#", "Cx4", "C44"})
        EXPECT_FALSE(SoundSynth::noteFrequency(bad, hz)) << bad;
}

TEST(AudioClip, SynthLengthsAndLevels) {
    testing_support::TestWorld world;
    AudioClip tone;
    AudioClip::fromSynthesis(nlohmann::json::parse(R"({"waveform": "sine", "frequency": 440, "duration": 0.5,
        "volume": 0.6, "attack": 0.01, "release": 0.05})"),
                             "t.sound.json", tone);
    EXPECT_NEAR(tone.length(), 0.5f, 1e-3f);
    EXPECT_NEAR(peak(tone), 0.6f, 0.01f);
    EXPECT_NEAR(tone.samples().back(), 0.0f, 0.01f) << "released to silence";

    AudioClip tune;
    // A note may carry a length in steps after a colon, "-" is a rest, and a plain number is a
    // frequency in Hz. The steps are 1 + 1 + 2 + 1 = 5, so two rounds of 0.1 s steps last 1 s.
    AudioClip::fromSynthesis(nlohmann::json::parse(R"({"waveform": "square", "volume": 0.3, "noteLength": 0.1,
        "notes": ["C4", "-", "E4:2", 392], "repeat": 2})"),
                             "t.sound.json", tune);
    EXPECT_NEAR(tune.length(), 2 * 5 * 0.1f, 1e-3f) << "five steps, twice";
    // The rest is the second step, from 0.1 s to 0.2 s, so 0.15 s is its middle, clear of the
    // notes on both sides.
    const size_t rest = static_cast<size_t>(0.15f * AudioClip::kSampleRate);
    EXPECT_EQ(tune.samples()[rest], 0.0f) << "the rest is silent";

    AudioClip layered;
    // The noise ends at 0.2 s, just where the triangle starts, and that one runs 0.3 s more: 0.5 s
    // in all. The outer volume bounds the finished mix.
    AudioClip::fromSynthesis(nlohmann::json::parse(R"({"volume": 0.5, "layers": [
        {"waveform": "noise", "duration": 0.2, "seed": 7},
        {"waveform": "triangle", "frequency": 110, "duration": 0.3, "start": 0.2}]})"),
                             "t.sound.json", layered);
    EXPECT_NEAR(layered.length(), 0.5f, 1e-3f) << "the later layer sets the end";
    EXPECT_LE(peak(layered), 0.5f);
    // Made a second time from the same text and compared exactly: the noise has to come from its
    // seed alone, not from any state left by the first rendering.
    AudioClip again;
    AudioClip::fromSynthesis(nlohmann::json::parse(R"({"volume": 0.5, "layers": [
        {"waveform": "noise", "duration": 0.2, "seed": 7},
        {"waveform": "triangle", "frequency": 110, "duration": 0.3, "start": 0.2}]})"),
                             "t.sound.json", again);
    EXPECT_EQ(layered.samples(), again.samples()) << "noise is the same every load";
}

// Levels are compared as ranges because a filter's slope is gradual. A plain pulse between −1 and
// 1 that is high for a fifth of each cycle would average 0.2 − 0.8 = −0.6, so a mean near 0 shows
// that the offset is taken out.
TEST(AudioClip, SynthPulsesHaveNoOffsetAndFiltersShapeTheSpectrum) {
    testing_support::TestWorld world;
    // A narrow pulse averages to nothing, so a clip of it does not thump where it starts and stops.
    EXPECT_NEAR(mean(synth(R"({"waveform": "square", "duty": 0.2, "frequency": 441, "duration": 0.5})")), 0.0,
                0.005);
    struct Case {
        // A piece of JSON without braces, set into the full description by the loop below.
        const char* filter;
        float frequency;
        float low;
        float high;
    };
    // A steady sine (RMS 0.707 unfiltered) through each filter, in its pass band and its stop band.
    const Case cases[] = {
        {R"("filter": "lowpass", "cutoff": 1000)", 200.0f, 0.65f, 0.75f},
        {R"("filter": "lowpass", "cutoff": 1000)", 8000.0f, 0.0f, 0.02f},
        {R"("filter": "highpass", "cutoff": 1000)", 8000.0f, 0.65f, 0.75f},
        {R"("filter": "highpass", "cutoff": 1000)", 100.0f, 0.0f, 0.02f},
        {R"("filter": "bandpass", "cutoff": 2000, "resonance": 4)", 2000.0f, 0.65f, 0.75f},
        {R"("filter": "bandpass", "cutoff": 2000, "resonance": 4)", 250.0f, 0.0f, 0.05f},
        // Swept from far above to far below the tone: loud first, quiet at the end.
        {R"("filter": "lowpass", "cutoff": 19000, "cutoffEnd": 50)", 1000.0f, 0.15f, 0.6f},
    };
    for (const Case& c : cases) {
        // The result reads like {"waveform": "sine", "duration": 0.4, "frequency": 200.000000,
        // "filter": "lowpass", "cutoff": 1000}. The comma between the frequency and the filter is
        // added here, so the filter text must not start with one.
        const std::string d = std::string(R"({"waveform": "sine", "duration": 0.4, "frequency": )") +
                              std::to_string(c.frequency) + ", " + c.filter + "}";
        const float level = steadyLevel(synth(d));
        EXPECT_GE(level, c.low) << d;
        EXPECT_LE(level, c.high) << d;
    }
    // Filtered white noise stays finite and in range even at the top of the band and full resonance.
    const AudioClip sharp = synth(R"({"waveform": "noise", "duration": 0.3, "filter": "bandpass",
        "cutoff": 20000, "cutoffEnd": 10, "resonance": 20})");
    EXPECT_TRUE(std::all_of(sharp.samples().begin(), sharp.samples().end(),
                            [](float s) { return std::isfinite(s) && std::abs(s) <= 1.0f; }));
    // Both settings are wrong in one description, and both must be reported: the first problem
    // does not end the reading.
    synth(R"({"filter": "notch", "cutoff": -5})");
    EXPECT_TRUE(world.log().contains("t.sound.json: /filter: expected one of lowpass, highpass, bandpass"));
    EXPECT_TRUE(world.log().contains("t.sound.json: /cutoff: expected a number from"));
}

TEST(AudioClip, SynthBadDataIsReportedWithFileAndPath) {
    testing_support::TestWorld world;
    AudioClip clip;
    AudioClip::fromSynthesis(nlohmann::json::parse(R"({"waveform": "wobble", "duration": "long",
        "notes": ["C4", "Q9"]})"),
                             "Audio/Bad.sound.json", clip);
    // The waveform and the second note are both reported from a single load. Note indexes in the
    // path count from 0.
    EXPECT_TRUE(world.log().contains("Audio/Bad.sound.json: /waveform: expected one of"));
    EXPECT_TRUE(world.log().contains("Audio/Bad.sound.json: /notes/1: expected a note name"));
    EXPECT_NEAR(clip.length(), 0.5f, 1e-3f) << "the good note and the skipped one keep their steps";
}

TEST(AudioClip, SynthOverBudgetIsRefusedBeforeItIsMade) {
    struct Case {
        const char* description;
        const char* message;
    };
    // Each value is within its own range; together they ask for more sound or work than allowed (here
    // within limits of 2 s of sound and 8 s of work, so the cases stay quick).
    const Case cases[] = {
        {R"({"notes": ["C4:1e9"]})", "/notes/0: the sound would be longer than 2 seconds"},
        {R"({"notes": ["C4:inf"]})", "/notes/0: the sound would be longer than 2 seconds"},
        {R"({"noteLength": 0.5, "repeat": 1000, "notes": ["C4", "-"]})", "the sound would be longer than 2"},
        {R"({"layers": [{"duration": 2}, {"duration": 2}, {"duration": 2}, {"duration": 2}, {"duration": 2}]})",
         "/layers/4/duration: the description asks for more than 8 seconds of sound to be made"},
        {R"({"layers": [{"start": 2, "duration": 0.5}]})", "the sound would be longer than 2 seconds"},
        // Steps held for no time cost work too: they are refused rather than looped through.
        {R"({"repeat": 1000, "notes": ["C4:0", "-:0", "C4:0", "-:0", "C4:0", "-:0", "C4:0", "-:0", "C4:0", "-:0"]})",
         "seconds of sound to be made"},
    };
    // Length and work are limited separately. Five layers of 2 s played together last only 2 s,
    // but the work adds up to 2, 4, 6, 8, 10, so the fifth, index 4, is the one that passes 8. The
    // repeated pair of notes would last 1000 × 2 × 0.5 = 1000 s and fails on length.
    const SoundSynth::Limits limits{.maxSeconds = 2.0, .maxWorkSeconds = 8.0};
    for (const Case& c : cases) {
        // A new world for each case, so that the count of messages below covers this case alone.
        testing_support::TestWorld world;
        LoadContext ctx("Audio/Big.sound.json");
        // Starts with one sample in it, so finding it empty afterwards proves that the refusal
        // cleared it.
        std::vector<float> samples(1, 0.0f);
        EXPECT_FALSE(SoundSynth::render(nlohmann::json::parse(c.description), ctx, samples, limits))
            << c.description;
        EXPECT_TRUE(samples.empty()) << c.description;
        // Exactly one message: a refusal is not repeated for every further note or layer. The log
        // may be empty when this check fails, so its first line is read only if there is one.
        EXPECT_EQ(world.log().count(c.message), 1)
            << c.description << ": " << (world.log().lines().empty() ? "" : world.log().lines()[0]);
        LoadContext quiet("Audio/Big.sound.json");
        quiet.setQuiet(true);
        // Starts at 1 for the same reason as the samples above: a 0 can then only have been
        // written by the call.
        size_t measured = 1;
        // Measuring must refuse whatever rendering refuses. Sounds are measured at load and
        // rendered later, so a description that passed here and failed there would leave a clip
        // with a length but no samples to match.
        EXPECT_FALSE(SoundSynth::measure(nlohmann::json::parse(c.description), quiet, measured, limits))
            << "measured alike: " << c.description;
        EXPECT_EQ(measured, 0u) << c.description;
    }
    testing_support::TestWorld world;
    LoadContext ctx("Audio/Big.sound.json");
    std::vector<float> samples;
    // One second from 0 and one from 1 make exactly 2 s, so the limit itself is still allowed.
    EXPECT_TRUE(SoundSynth::render(
        nlohmann::json::parse(R"({"layers": [{"duration": 1}, {"start": 1, "duration": 1}]})"), ctx, samples,
        limits))
        << "the longest sound allowed is made";
    EXPECT_EQ(samples.size(), 2u * AudioClip::kSampleRate);

    // The standard limits, through a file: ten minutes at most.
    testing_support::TempAssets assets;
    // A single note held for 100000 steps of 10 s asks for 1,000,000 s, far over the 600 allowed.
    assets.write("Audio/Huge.sound.json", R"({"volume": 0.5, "notes": ["E4:100000"], "noteLength": 10})");
    testing_support::TestWorld files({.assetsRoot = assets.root()});
    // Going over the budget fails the whole load, unlike an unknown waveform, which is reported
    // and still yields a clip.
    EXPECT_FALSE(Assets::load<AudioClip>("Huge"));
    EXPECT_TRUE(
        files.log().contains("Audio/Huge.sound.json: /notes/0: the sound would be longer than 600 seconds"));
}

// Every shipped sound is measured at load and made later, in the background when a mixer plays sound
// and on demand when none does: its length is the made one's and its samples are bit for bit those of
// rendering the description at once.
TEST(AudioClip, SynthesisMadeLaterMatchesMadeAtOnce) {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KNOCKABOUT_ASSETS_DIR) + "/Audio")) {
        const std::string file = entry.path().filename().string();
        // The ending ".sound.json" has 11 characters; cutting it leaves the name that Assets::load
        // takes, so "Hit.sound.json" would give "Hit".
        if (file.ends_with(".sound.json")) names.push_back(file.substr(0, file.size() - 11));
    }
    // With no names the loops below would compare nothing and the test would pass without having
    // checked a single sound.
    ASSERT_FALSE(names.empty());
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::string wavPath = (std::filesystem::temp_directory_path() /
                                 ("knockabout-synthesis-" + std::to_string(::getpid()) + ".wav"))
                                    .string();
    for (const bool sounding : {false, true}) {
        testing_support::TestWorld world;
        if (sounding) {
            std::string error;
            // A device that writes to a file lets a mixer run without sound hardware. Ownership
            // passes from here to the mixer and then to the engine, so the device must not be used
            // afterwards.
            auto device = AudioDevice::wavFile(wavPath, error);
            ASSERT_TRUE(device) << error;
            world.engine().setAudio(std::make_unique<AudioMixer>(std::move(device)));
        }
        // All loaded before any is read, so the background thread is still at work on some.
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (const std::string& name : names) clips.push_back(Assets::load<AudioClip>(name));
        for (size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(clips[i]) << names[i];
            // Taken before the samples are asked for. In the pass without a mixer nothing has been
            // made yet, so this is the length measured at load.
            const size_t frames = clips[i]->frames();
            nlohmann::json description;
            ASSERT_TRUE(
                readJsonFile(std::string(KNOCKABOUT_ASSETS_DIR) + "/Audio/" + names[i] + ".sound.json",
                             names[i], description));
            LoadContext ctx(names[i]);
            std::vector<float> atOnce;
            // Rendered here under the standard limits, as the reference to compare with.
            ASSERT_TRUE(SoundSynth::render(description, ctx, atOnce)) << names[i];
            const std::vector<float>& later = clips[i]->samples();
            EXPECT_EQ(frames, atOnce.size()) << names[i];
            // This has to stop the test on a mismatch, because the comparison below reads that
            // many floats from both buffers.
            ASSERT_EQ(later.size(), atOnce.size()) << names[i];
            // Comparing bytes is stricter than comparing floats: 0.0 and −0.0 count as different
            // here.
            EXPECT_EQ(std::memcmp(later.data(), atOnce.data(), atOnce.size() * sizeof(float)), 0) << names[i];
        }
        // The streamed part is evaluated only when the check fails, and then there is a first line
        // to read.
        EXPECT_TRUE(world.log().lines().empty()) << world.log().lines()[0];
    }
    // Each pass's world has gone out of scope by now, and the file is no longer needed.
    std::filesystem::remove(wavPath);
}

TEST(AudioClip, SynthesisProblemsAreToldOnceAtLoad) {
    testing_support::TempAssets assets;
    assets.write("Audio/Odd.sound.json", R"({"waveform": "wobble", "duration": 0.1})");
    testing_support::TestWorld world({.assetsRoot = assets.root()});
    auto clip = Assets::load<AudioClip>("Odd");
    // An unknown waveform does not refuse the sound: a usable clip comes back along with the
    // message.
    ASSERT_TRUE(clip);
    EXPECT_EQ(world.log().count("Audio/Odd.sound.json: /waveform: expected one of"), 1);
    // Asking for the samples makes sure they have been made, so a second report would be in the
    // log before the next count.
    EXPECT_EQ(clip->samples().size(), clip->frames());
    EXPECT_EQ(world.log().count("Audio/Odd.sound.json"), 1) << "making the samples tells nothing again";
}

TEST(AudioClip, LoadsBothKindsByName) {
    testing_support::TempAssets assets;
    assets.write("Audio/Beep.sound.json", R"({"frequency": 880, "duration": 0.1})");
    // A 16-bit mono WAV at 22050 Hz: resampled to the mixer's rate at load.
    std::string wav = "RIFF----WAVEfmt ";
    // Appends the number's bytes as they lie in memory. WAV fields are little-endian, so this
    // builds a valid header only on a little-endian machine.
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    // The fmt chunk in order: its size 16, format 1 (PCM), one channel, the sample rate, bytes per
    // second (22050 × 2 = 44100), bytes per frame and bits per sample. The order and the widths
    // must stay as they are, since a reader finds the fields by position.
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    wav += "data";
    // The chunk's size counts bytes, so it is two for each of the 22050 samples.
    u32(22050 * 2);
    // 16384 is half of 32768, the full scale of 16-bit samples, so every sample reads as 0.5.
    for (int i = 0; i < 22050; ++i) u16(static_cast<uint16_t>(16384));
    assets.write("Audio/Half.wav", wav);
    // Begins like a WAV file but has no WAVE mark or chunks after it.
    assets.write("Audio/Broken.wav", "RIFFnonsense");

    testing_support::TestWorld world({.assetsRoot = assets.root()});
    // Names are given without folder or ending; the same call finds a synthesis description and a
    // WAV file.
    auto beep = Assets::load<AudioClip>("Beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length(), 0.1f, 1e-3f);
    auto half = Assets::load<AudioClip>("Half");
    ASSERT_TRUE(half);
    // 22050 samples at 22050 Hz are one second, and resampling must change the number of samples
    // but not the duration.
    EXPECT_NEAR(half->length(), 1.0f, 1e-3f);
    // The signal is constant, so resampling should leave it at 0.5; the sample is taken some way
    // in, clear of the start.
    EXPECT_NEAR(half->samples()[1000], 0.5f, 1e-4f);
    EXPECT_FALSE(Assets::load<AudioClip>("Broken"));
    EXPECT_TRUE(world.log().contains("Audio/Broken.wav"));
}

// A mono WAV with a header as given and `data` as its samples.
std::string wavFile(uint16_t format, uint16_t bits, uint32_t rate, const std::string& data) {
    std::string wav = "RIFF----WAVEfmt ";
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    // With one channel a frame is a single sample, so bytes per frame are bits / 8 and bytes per
    // second are that times the rate: 16 bits at 22050 Hz give 2 and 44100.
    u32(16), u16(format), u16(1), u32(rate), u32(rate * bits / 8), u16(bits / 8), u16(bits);
    wav += "data";
    // The size is taken from the data itself, so these files state their length truthfully and
    // only the format, bits and rate vary.
    u32(static_cast<uint32_t>(data.size()));
    return wav + data;
}

TEST(AudioClip, HostileHeadersAreRefusedAndSamplesStayInRange) {
    // A tiny file claiming 1 Hz would resample into gigabytes; one claiming a huge rate into nothing.
    for (uint32_t rate : {1u, 999u, 4000000u}) {
        AudioClip clip;
        std::string error;
        // 200000 bytes are 100000 samples of 16 bits. At 1 Hz they would stand for 100000 s of
        // sound, which is why the rate has to be checked before resampling.
        EXPECT_FALSE(AudioClip::fromWav(wavFile(1, 16, rate, std::string(200000, '\0')), clip, error))
            << rate;
        // Checks the reason as well, so that a refusal for some other cause does not pass for this
        // one.
        EXPECT_NE(error.find("sample rate"), std::string::npos) << error;
        EXPECT_TRUE(clip.samples().empty());
    }
    AudioClip longClip;
    std::string error;
    // 601000 samples of one byte at 1000 Hz are 601 s, one more than allowed. The rate of 1000 is
    // itself accepted, just above the refused 999, so the length check is the one that answers.
    EXPECT_FALSE(AudioClip::fromWav(wavFile(1, 8, 1000, std::string(601000, '\x80')), longClip, error));
    EXPECT_NE(error.find("600 seconds"), std::string::npos) << error;

    // Float samples: NaN and infinities become silence, loud ones are held to full scale.
    const float values[] = {std::nanf(""), INFINITY, 2.0f, -3.0f, 0.25f};
    // The size is given explicitly because the floats contain zero bytes, which would otherwise
    // end the string early.
    std::string data(reinterpret_cast<const char*>(values), sizeof values);
    AudioClip clip;
    // Format 3 is IEEE float. Using the mixer's own rate means no resampling, so each input value
    // can be compared with exactly one output sample.
    ASSERT_TRUE(AudioClip::fromWav(wavFile(3, 32, AudioClip::kSampleRate, data), clip, error)) << error;
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.0f, 0.0f, 1.0f, -1.0f, 0.25f}));
}

}  // namespace
