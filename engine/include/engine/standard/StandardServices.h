// Wires the engine's real services into an engine: physics, input, UI, animation, render, audio and the
// house adverts. It sits outside the core, which knows only the service interfaces of Services.h.
#pragma once

#include <string>

namespace engine {

class Engine;

/// What the standard services are set up for.
struct ServiceOptions {
    /// No window, no GL context, no audio device.
    bool headless = true;
    /// Where a screenshot of the last frame goes; headless runs then render off-screen.
    std::string screenshotPath;
    /// The off-screen picture's size in pixels (the screen a headless run lays out for).
    int offscreenWidth = 1280;
    int offscreenHeight = 720;
    /// Mixed sound goes to this WAV file instead of the sound card (headless runs too).
    std::string audioOutPath;
    /// The window opens fullscreen.
    bool fullscreen = false;
};

/// Installs the engine's real services (physics, input, UI, animation, render, audio) into `engine`.
void installStandardServices(Engine& engine, const ServiceOptions& options);

}  // namespace engine
