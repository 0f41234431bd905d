// The window driver: pumps the window's events, runs frames on the real clock capped to the target frame rate,
// and closes on the window's close button.
#pragma once

#include <functional>
#include <optional>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

/// Plays in the window the render service opened; the exit code, or nothing when there is no window
/// (the caller then runs headless).
/// `afterFrame`, when given, runs after every frame (the bot).
std::optional<int> runWindowed(engine::Engine& engine, const Options& options,
                               const std::function<void(engine::Engine&)>& afterFrame = {});

/// Writes the screenshot the options ask for from the live renderer; true when none was asked for.
bool writeScreenshot(const Options& options);

}  // namespace app
