// The window loop. Real elapsed time drives each frame; the loop sleeps off what is left of the frame's
// share of a second at the target frame rate.
#include "app/WindowRun.h"

#include <chrono>
#include <thread>

#include "app/ProfileOverlay.h"
#include "app/Run.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {
using Clock = std::chrono::steady_clock;

void waitForNextFrame(Clock::time_point frameStart) {
    const int fps = engine::Time::targetFrameRate();
    if (fps <= 0) return;
    std::this_thread::sleep_until(
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
}
}  // namespace

std::optional<int> runWindowed(engine::Engine& engine, const Options& options,
                               const std::function<void(engine::Engine&)>& afterFrame) {
    if (!engine::Renderer::current()) {
        engine::Log::info("no window could be opened; running headless");
        return std::nullopt;
    }
    ProfileOverlay overlay(engine, options.profile);
    Clock::time_point last = Clock::now();
    while (engine::pumpWindowEvents()) {
        const Clock::time_point start = Clock::now();
        const double realElapsed = std::chrono::duration<double>(start - last).count();
        const double elapsed = options.fixedDt.value_or(realElapsed);
        last = start;
        engine.frame(elapsed);
        if (afterFrame) afterFrame(engine);
        overlay.afterFrame(realElapsed);
        if (options.seconds && engine.clock().gameTime + 1e-9 >= *options.seconds) break;
        waitForNextFrame(start);
    }
    if (!writeScreenshot(options)) return kExitScreenshotFailed;
    return engine::Log::dataErrorCount() > 0 ? kExitDataErrors : kExitOk;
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
