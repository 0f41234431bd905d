// Running the game: the headless driver and the end-of-run summary.
#pragma once

#include <chrono>
#include <cstdint>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

class RunOutcome;
using WallClock = std::chrono::steady_clock;

/// Exit codes of a run. Every run that logged an error ends with one that is not 0.
enum ExitCode {
    kExitOk = 0,
    /// An error was logged that no other code names (a service that could not start).
    kExitOtherError = 1,
    kExitUnknownScene = 2,
    kExitDataErrors = 3,
    kExitReplayFailed = 4,
    kExitScreenshotFailed = 5,
    kExitBadCommandLine = 6,
    /// A file the run writes (the recording, the sound, the summary) could not be written in full.
    kExitWriteFailed = 7
};

/// The exit codes as the help text lists them.
inline constexpr const char* kExitCodeHelp =
    "Exit codes: 0 fine, 1 another error was logged, 2 unknown start scene, 3 a data error (broken\n"
    "content), 4 a replay that differs or cannot be read, 5 a screenshot that could not be written,\n"
    "6 a bad command line, 7 a recording, sound file or the summary that could not be written.";

/// Seconds a headless frame advances by without --fixed-dt.
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
/// Game seconds a headless run without --seconds lasts.
inline constexpr double kDefaultHeadlessSeconds = 10.0;

/// The most frames a headless run takes, also when its game time stands still.
inline constexpr uint64_t kMaxRunFrames = 10000000;

/// Runs the game as the options say; returns the process exit code.
int run(const Options& options);

/// Prints the run's one-line JSON summary (with the profile when the options ask for it) to standard
/// output; `started` is when the run began on the wall clock.
void printSummary(engine::Engine& engine, const Options& options, WallClock::time_point started,
                  const RunOutcome& outcome);

/// The exit code of a run that ended with `code`: the first failure the run itself found, else what the
/// log counted (write errors, then data errors, then any other error).
[[nodiscard]] int finalExitCode(int code);

}  // namespace app
