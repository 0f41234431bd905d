// Mixing cost: 32 voices (half of them 3D) into stereo blocks, as a share of one core's real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

namespace {

// Fills an engine's scene with looping sources around one listener, then calls the mixer by hand
// for block after block and compares the time spent with the playing time of the audio produced.
// No audio device takes part, so the loop alone sets the pace.
constexpr int kVoices = 32;
constexpr int kBlockFrames = 1024;

void BM_Mix32Voices(benchmark::State& state) {
    Engine engine(EngineConfig{KNOCKABOUT_ASSETS_DIR});
    auto owned = std::make_unique<AudioMixer>(AudioDevice::none());
    // Kept because ownership moves to the engine on the next line, while the loop still calls the
    // mixer directly.
    AudioMixer& mixer = *owned;
    engine.setAudio(std::move(owned));
    engine.scene().createEntity("Ears").add<AudioListener>();
    auto clip = std::make_shared<AudioClip>();
    std::vector<float> saw(AudioClip::kSampleRate * 2);
    // A sawtooth from -0.1 to 0.099 that repeats every 200 samples.
    for (size_t i = 0; i < saw.size(); ++i) saw[i] = 0.1f * static_cast<float>((i % 200) / 100.0 - 1.0);
    clip->setSamples(std::move(saw));
    for (int v = 0; v < kVoices; ++v) {
        Entity& e = engine.scene().createEntity("Voice");
        e.transform().setPosition(Vec3(static_cast<float>(v) - 16.0f, 0.0f, 5.0f));
        AudioSource& s = e.add<AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.spatialBlend = v % 2 ? 1.0f : 0.0f;
        s.minDistance = 4.0f;
        s.play();
    }
    // Two floats per frame, one for each stereo channel.
    std::vector<float> out(kBlockFrames * 2);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.mix(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seconds of audio mixed; spending 0.1 s on 10 s of it reads as 1 percent.
    const double played = static_cast<double>(state.iterations()) * kBlockFrames / AudioClip::kSampleRate;
    state.counters["core_percent"] = 100.0 * spent / played;
    state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
