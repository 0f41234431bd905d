// What the command line asks of a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string scene = "CharacterSelection";
    /// Game seconds to run, then quit; unset runs until the window closes.
    std::optional<double> seconds;
    uint64_t seed = 1;
    /// Every frame advances by exactly this (headless runs default to 1/60 s).
    std::optional<double> fixedDt;
    std::string assetsDir;
    /// Writes the seed, frame times, input and state hashes of the run to this file.
    std::string recordFile;
    /// Plays this recording back instead of the devices and checks its hashes.
    std::string replayFile;
    /// Write the last frame to this PNG file, then quit.
    std::string screenshot;
    /// Write the mixed sound to this WAV file instead of the sound card.
    std::string audioOut;
    /// Open the window fullscreen.
    bool fullscreen = false;
    /// Time every frame step: the headless summary adds each step's mean and longest time, a window
    /// opens with the F3 profile overlay shown.
    bool profile = false;
    /// The built-in bot plays (headless or in a window); the run goes on through restarts and levels.
    bool bot = false;
    /// The bot plays as a new player would (--bot novice); its headless run ends on the game-over screen.
    bool noviceBot = false;
    /// Two bots play together, player two's on the keyboard's second layout (--bot 2).
    bool botPair = false;
    /// A person plays player one and a bot player two (--bot partner).
    bool botPartner = false;
    /// The fighter the bot picks on the selection screen ("Rook"); empty picks one by the seed.
    std::string fighter;
    /// Check the content of the assets folder instead of playing.
    bool check = false;
    /// In a window: reload the running scene when a file of the assets folder changes.
    bool watch = false;
};

/// Parses the command line; returns an exit code to stop with (help, bad arguments) or nothing to run.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
