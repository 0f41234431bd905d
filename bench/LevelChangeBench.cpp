// Cost of the frame that changes level, as a run in a window meets it: the game started on the scene
// before (its assets loaded, a second of it played, the next level prepared as a fade begins and half a
// second of the fade played in real time, as the selection screen's is), then the one frame that loads
// the next level, assets it meets for the first time included. A restart after a game over is the same
// change into the level being played, prepared as the game-over screen shows. Every iteration starts
// from a fresh engine, so nothing is cached twice.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resets.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Frames played on the scene before the change, and of them in the fade.
constexpr int kFramesBefore = 60;
constexpr int kFadeFrames = 30;

// This thread's processor time: what the frame itself cost, whatever else runs on the machine.
double threadMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void levelChange(benchmark::State& state, const std::string& from, const std::string& to) {
    engine::Log::setConsole(false);
    double frameMillis = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resets::runAll();
        engine::Random::seed(1);
        auto world = std::make_unique<engine::Engine>(engine::EngineConfig{KNOCKABOUT_ASSETS_DIR});
        engine::installStandardServices(*world, {.headless = true});
        world->startGame(std::make_unique<game::KnockaboutGame>());
        world->loadSceneNow(from);
        for (int i = 0; i < kFramesBefore; ++i) {
            const bool fading = i >= kFramesBefore - kFadeFrames;
            if (i == kFramesBefore - kFadeFrames) world->prepareScene(to);
            world->frame(kFrame);
            if (fading) std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
        }
        world->requestSceneLoad(to);
        state.ResumeTiming();
        const double before = threadMillis();
        world->frame(kFrame);
        frameMillis += threadMillis() - before;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frame_thread_ms"] = frameMillis / static_cast<double>(state.iterations());
    engine::Resets::runAll();
    engine::Log::setConsole(true);
}

void BM_LevelChangeToGame(benchmark::State& state) {
    levelChange(state, "CharacterSelection", "Game");
}
void BM_LevelChangeToLevel2(benchmark::State& state) {
    levelChange(state, "Game", "Level2");
}

void BM_RestartGame(benchmark::State& state) {
    levelChange(state, "Game", "Game");
}
void BM_RestartLevel2(benchmark::State& state) {
    levelChange(state, "Level2", "Level2");
}

BENCHMARK(BM_LevelChangeToGame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LevelChangeToLevel2)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RestartGame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RestartLevel2)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
