// The window loop. Real elapsed time drives each frame; the loop sleeps off what is left of the frame's
// share of a second at the target frame rate, and while the window is minimised or hidden it draws
// nothing and runs no frames, so the game's clocks stand still until it shows again.
#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/ContentWatch.h"
#include "app/ProfileOverlay.h"
#include "app/Recording.h"
#include "app/Run.h"
#include "app/RunOutcome.h"
#include "app/StopSignals.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {
using Clock = std::chrono::steady_clock;
// A longer stall (a debugger, a suspended laptop) counts as one second: the game clamps its own step
// much lower, and a recording holds frames of at most a second.
constexpr double kMaxFrameSeconds = 1.0;
// How long a hidden window sleeps between looks at its events.
constexpr int kHiddenWaitMilliseconds = 250;

// Game time stands still on the pause menu and under an advert: a run given --seconds also ends once the
// real time in view reaches twice that and ten seconds more, so a scripted run nobody attends still ends.
bool pastSeconds(const engine::Clock& clock, double seconds) {
    return clock.gameTime + 1e-9 >= seconds || clock.realTime >= seconds * 2.0 + 10.0;
}

void waitForNextFrame(Clock::time_point frameStart) {
    const int fps = engine::Time::targetFrameRate();
    if (fps <= 0) return;
    std::this_thread::sleep_until(
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
}
}  // namespace

std::optional<int> runWindowed(engine::Engine& engine, const Options& options, const WindowHooks& hooks) {
    if (!engine::Renderer::current()) {
        engine::Log::info("no window could be opened; running headless");
        return std::nullopt;
    }
    RunRecorder recorder;
    if (!options.recordFile.empty() && !recorder.open(options.recordFile, options)) return kExitWriteFailed;
    ProfileOverlay overlay(engine, options.profile);
    std::optional<ContentWatch> watch;
    if (options.watch) watch.emplace(engine);
    RunOutcome* outcome = hooks.outcome;
    Clock::time_point last = Clock::now();
    while (true) {
        if (StopSignals::received()) engine.requestQuit();
        if (!engine::pumpWindowEvents() || engine.quitRequested()) {
            if (outcome) outcome->quit();
            break;
        }
        if (engine::windowHidden()) {
            engine::waitForWindowEvent(kHiddenWaitMilliseconds);
            // The time away is not the game's: it goes on from where it stopped.
            last = Clock::now();
            continue;
        }
        const Clock::time_point start = Clock::now();
        const double realElapsed = std::chrono::duration<double>(start - last).count();
        const double elapsed = std::min(options.fixedDt.value_or(realElapsed), kMaxFrameSeconds);
        last = start;
        recorder.beforeFrame();
        engine.frame(elapsed);
        recorder.afterFrame(engine, elapsed);
        if (outcome) outcome->afterFrame(engine);
        if (hooks.afterFrame) hooks.afterFrame(engine);
        overlay.afterFrame(realElapsed);
        if (watch) watch->afterFrame();
        if (outcome && outcome->finished()) break;
        if (options.seconds && pastSeconds(engine.clock(), *options.seconds)) break;
        waitForNextFrame(start);
    }
    if (outcome) outcome->end(Outcome::Timeout);
    if (!recorder.finish(engine)) return kExitWriteFailed;
    if (!writeScreenshot(options)) return kExitScreenshotFailed;
    return kExitOk;
}

bool writeScreenshot(const Options& options) {
    if (options.screenshot.empty()) return true;
    engine::Renderer* renderer = engine::Renderer::current();
    if (!renderer) {
        engine::Log::error("no renderer, so no screenshot");
        return false;
    }
    return renderer->saveScreenshot(options.screenshot);
}

}  // namespace app
