// Running the game headless or in a window, recording or replaying, and the summary line at the end.
#include "app/Run.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Recording.h"
#include "app/RunOutcome.h"
#include "app/StopSignals.h"
#include "app/WindowRun.h"
#include "engine/Engine.h"
#include "engine/FrameProfile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StateHash.h"
#include "engine/UserSettings.h"
#include "engine/platform/WindowEvents.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"
#include "game/input/KeyBindings.h"

#ifndef KNOCKABOUT_ASSETS_DIR
#define KNOCKABOUT_ASSETS_DIR "assets"
#endif

namespace app {
namespace {

// Two decimals of a microsecond say enough and keep the line short.
double roundedMicros(double micros) {
    return std::round(micros * 100.0) / 100.0;
}

// Each frame step's mean and longest wall-clock time, in microseconds.
nlohmann::ordered_json profileSummary(const engine::FrameProfile& profile) {
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (int step = 1; step <= engine::FrameProfile::kStepCount; ++step)
        steps.push_back({{"step", step},
                         {"name", std::string(engine::FrameProfile::stepName(step))},
                         {"mean_us", roundedMicros(profile.meanMicros(step))},
                         {"max_us", roundedMicros(profile.step(step).maxMicros)}});
    return steps;
}
}  // namespace

// The clocks that drive the run are virtual; real_seconds is what the run took on the wall clock.
void printSummary(engine::Engine& engine, const Options& options, WallClock::time_point started,
                  const RunOutcome& outcome) {
    const engine::Clock& clock = engine.clock();
    nlohmann::ordered_json summary = {
        {"scene", engine.activeSceneName()},
        {"frames", clock.frameCount},
        {"game_seconds", clock.gameTime},
        {"real_seconds", std::chrono::duration<double>(WallClock::now() - started).count()},
        {"seed", options.seed},
        {"state_hash", engine::stateHashHex(engine.scene())},
    };
    outcome.addTo(summary);
    if (options.profile) summary["profile"] = profileSummary(engine.profile());
    // The summary is the run's result: losing it (a full disk, a closed pipe) is a failed write.
    const std::string line = summary.dump() + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
    if (!written || std::fflush(stdout) != 0)
        engine::Log::writeError("standard output",
                                std::string("the summary was lost (") + std::strerror(errno) + ")");
}

namespace {
// Runs exactly the recorded frames with their times and screen sizes and checks every recorded hash.
int runReplay(engine::Engine& engine, const Options& options, RunReplayer& replay,
              WallClock::time_point started) {
    replay.install();
    // A replay runs exactly the recorded frames: its outcome is watched, never ends it early.
    RunOutcome outcome(false);
    for (size_t i = 0; i < replay.frames(); ++i) {
        replay.beforeFrame(i);
        engine.frame(replay.frameSeconds(i));
        replay.afterFrame(engine, i);
        outcome.afterFrame(engine);
    }
    outcome.end(Outcome::Timeout);
    const bool matched = replay.finish(engine);
    printSummary(engine, options, started, outcome);
    if (!writeScreenshot(options)) return kExitScreenshotFailed;
    return matched ? kExitOk : kExitReplayFailed;
}

int runHeadless(engine::Engine& engine, const Options& options, WallClock::time_point started, Bot* bot,
                Bot* partner) {
    const double dt = options.fixedDt.value_or(kHeadlessFrameSeconds);
    const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
    // Game time may stand still (time scale 0, an advert); real time bounds the run then.
    const double realLimit = seconds * 100.0 + 60.0;
    RunRecorder recorder;
    if (!options.recordFile.empty() && !recorder.open(options.recordFile, options)) return kExitWriteFailed;
    // With nobody to press punch the game-over screen ends the run; the bot plays on, but a novice's
    // run is one life: how far a new player gets.
    RunOutcome outcome(bot == nullptr || options.noviceBot);
    // The real-time clock is virtual here: it advances by the frame time, so runs are deterministic.
    while (engine.clock().gameTime + 1e-9 < seconds && engine.clock().realTime < realLimit &&
           engine.clock().frameCount < kMaxRunFrames && !outcome.finished()) {
        if (StopSignals::received()) engine.requestQuit();
        if (engine.quitRequested()) {
            outcome.quit();
            break;
        }
        recorder.beforeFrame();
        engine.frame(dt);
        recorder.afterFrame(engine, dt);
        outcome.afterFrame(engine);
        if (bot) bot->afterFrame(engine);
        if (partner) partner->afterFrame(engine);
    }
    outcome.end(Outcome::Timeout);
    const bool recorded = recorder.finish(engine);
    printSummary(engine, options, started, outcome);
    if (!writeScreenshot(options)) return kExitScreenshotFailed;
    return recorded ? kExitOk : kExitWriteFailed;
}

// The whole run up to the engine's end; the sound file is finished as the engine goes.
int runGame(const Options& given, WallClock::time_point started) {
    Options options = given;
    // A replay brings its own seed and scene.
    std::optional<RunReplayer> replay;
    if (!options.replayFile.empty()) {
        replay = RunReplayer::open(options.replayFile);
        if (!replay) return kExitReplayFailed;
        replay->configure(options);
    }
    // Whoever times the frame also wants to know the graphics driver and what the libraries said.
    engine::Log::setDetails(options.profile);
    if (!options.headless && !engine::displayAvailable()) {
        engine::Log::info("no display; running headless");
        options.headless = true;
    }
    engine::Random::seed(options.seed);
    engine::Engine engine({options.assetsDir.empty() ? KNOCKABOUT_ASSETS_DIR : options.assetsDir});
    engine::installStandardServices(engine, {.headless = options.headless,
                                             .screenshotPath = options.screenshot,
                                             .audioOutPath = options.audioOut,
                                             .fullscreen = options.fullscreen});
    // A player's window keeps their settings; headless runs are the same every time.
    if (!options.headless) engine::UserSettings::openDefault();
    // Recordings hold raw keys, so recording and replay both play with the defaults; the bot presses them.
    game::KeyBindings::fixedToDefaults =
        !options.recordFile.empty() || replay || options.bot || options.botPartner;
    engine.startGame(std::make_unique<game::KnockaboutGame>());
    if (!engine.loadSceneNow(options.scene)) {
        std::fprintf(stderr, "knockabout: unknown scene %s\n", engine::quote(options.scene).c_str());
        return kExitUnknownScene;
    }
    engine.profile().setEnabled(options.profile);
    if (replay) return runReplay(engine, options, *replay, started);
    std::optional<Bot> bot;
    if (options.bot) {
        bot.emplace(options.seed, options.noviceBot, options.fighter);
        if (!bot->install()) bot.reset();
    }
    // Player two's bot: beside the first bot (--bot 2) or beside a person (--bot partner).
    std::optional<Bot> partner;
    if (bot && options.botPair) {
        bot->waitForPartner();
        partner.emplace(options.seed + 1, options.noviceBot, std::string(), 1);
        partner->shareInput(*bot);
    } else if (options.botPartner) {
        partner.emplace(options.seed + 1, false, std::string(), 1);
        if (!partner->installBesideAPerson()) partner.reset();
    }
    if (!options.headless) {
        // A person stays on the game-over and last screens until they close the window; the bot's run
        // ends after the last level as it does headless, a novice's also on the game-over screen.
        RunOutcome outcome(bot && options.noviceBot, bot.has_value());
        const auto afterFrame = [&bot, &partner](engine::Engine& e) {
            if (bot) bot->afterFrame(e);
            if (partner) partner->afterFrame(e);
        };
        if (const auto code = runWindowed(engine, options, {.afterFrame = afterFrame, .outcome = &outcome})) {
            printSummary(engine, options, started, outcome);
            return *code;
        }
    }
    return runHeadless(engine, options, started, bot ? &*bot : nullptr, partner ? &*partner : nullptr);
}

}  // namespace

int finalExitCode(int code) {
    if (code != kExitOk) return code;
    if (engine::Log::writeErrorCount() > 0) return kExitWriteFailed;
    if (engine::Log::dataErrorCount() > 0) return kExitDataErrors;
    if (engine::Log::errorCount() > 0) return kExitOtherError;
    return kExitOk;
}

int run(const Options& options) {
    const StopSignals stop;
    return finalExitCode(runGame(options, WallClock::now()));
}

}  // namespace app
