// What the command line asks of a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string scene = "Sandbox";
    /// Game seconds to run, then quit; unset runs until the window closes.
    std::optional<double> seconds;
    uint64_t seed = 1;
    /// Every frame advances by exactly this (headless runs default to 1/60 s).
    std::optional<double> fixedDt;
    std::string assetsDir;
    /// Write the last frame to this PNG file, then quit.
    std::string screenshot;
    /// Write the mixed sound to this WAV file instead of the sound card.
    std::string audioOut;
    /// Open the window fullscreen.
    bool fullscreen = false;
};

/// Parses the command line; returns an exit code to stop with (help, bad arguments) or nothing to run.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
