// Running the game headless or in a window, recording or replaying, and the summary line at the end.
#include "app/Run.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "app/WindowRun.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StateHash.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"

#ifndef KNOCKABOUT_ASSETS_DIR
#define KNOCKABOUT_ASSETS_DIR "assets"
#endif

namespace app {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// A headless run without --seconds still ends.
constexpr double kDefaultHeadlessSeconds = 10.0;

void printSummary(engine::Engine& engine, const Options& options) {
    const engine::Clock& clock = engine.clock();
    nlohmann::ordered_json summary = {
        {"scene", engine.activeSceneName()},
        {"frames", clock.frameCount},
        {"game_seconds", clock.gameTime},
        {"real_seconds", clock.realTime},
        {"seed", options.seed},
        {"state_hash", engine::stateHashHex(engine.scene())},
    };
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
}

// Runs exactly the recorded frames with their times and checks every recorded hash.
int runReplay(engine::Engine& engine, const Options& options, RunReplayer& replay) {
    replay.install();
    for (size_t i = 0; i < replay.frames(); ++i) {
        engine.frame(replay.frameSeconds(i));
        replay.afterFrame(engine, i);
    }
    const bool matched = replay.finish(engine);
    printSummary(engine, options);
    if (!matched) return kExitReplayFailed;
    return engine::Log::dataErrorCount() > 0 ? kExitDataErrors : kExitOk;
}

int runHeadless(engine::Engine& engine, const Options& options) {
    const double dt = options.fixedDt.value_or(kHeadlessFrameSeconds);
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    // Game time may stand still (time scale 0, an advert); real time bounds the run then.
    const double realLimit = seconds * 100.0 + 60.0;
    RunRecorder recorder;
    if (!options.recordFile.empty() && !recorder.open(options.recordFile, options)) return kExitReplayFailed;
    // The real-time clock is virtual here: it advances by the frame time, so runs are deterministic.
    while (engine.clock().gameTime + 1e-9 < seconds && engine.clock().realTime < realLimit) {
        engine.frame(dt);
        recorder.afterFrame(engine, dt);
    }
    if (!recorder.finish(engine)) return kExitReplayFailed;
    printSummary(engine, options);
    return engine::Log::dataErrorCount() > 0 ? kExitDataErrors : kExitOk;
}

}  // namespace

int run(const Options& given) {
    Options options = given;
    // A replay brings its own seed and scene.
    std::optional<RunReplayer> replay;
    if (!options.replayFile.empty()) {
        replay = RunReplayer::open(options.replayFile);
        if (!replay) return kExitReplayFailed;
        replay->configure(options);
    }
    engine::Random::seed(options.seed);
    engine::Engine engine({options.assetsDir.empty() ? KNOCKABOUT_ASSETS_DIR : options.assetsDir});
    engine::installStandardServices(engine, {.headless = options.headless,
                                             .screenshotPath = options.screenshot,
                                             .audioOutPath = options.audioOut,
                                             .fullscreen = options.fullscreen});
    engine.startGame(std::make_unique<game::KnockaboutGame>());
    if (!engine.loadSceneNow(options.scene)) {
        std::fprintf(stderr, "knockabout: unknown scene \"%s\"\n", options.scene.c_str());
        return kExitUnknownScene;
    }
    if (replay) return runReplay(engine, options, *replay);
    if (!options.headless)
        if (const auto code = runWindowed(engine, options)) return *code;
    const int code = runHeadless(engine, options);
    if (!writeScreenshot(options)) return kExitScreenshotFailed;
    return code;
}

}  // namespace app
