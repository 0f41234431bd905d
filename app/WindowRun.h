// The window driver: pumps the window's events, runs frames on the real clock capped to the target frame rate,
// and ends on the window's close button, a quit the game asks for, --seconds, or an outcome that ends the run.
#pragma once

#include <functional>
#include <optional>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

class RunOutcome;

/// What a window run does beside playing.
struct WindowHooks {
    /// Runs after every frame (the bot), when given.
    std::function<void(engine::Engine&)> afterFrame;
    /// Watches the run after every frame and is told how it ended, when given.
    RunOutcome* outcome = nullptr;
};

/// Plays in the window the render service opened; the exit code, or nothing when there is no window
/// (the caller then runs headless).
std::optional<int> runWindowed(engine::Engine& engine, const Options& options, const WindowHooks& hooks = {});

/// Writes the screenshot the options ask for from the live renderer; true when none was asked for.
bool writeScreenshot(const Options& options);

}  // namespace app
