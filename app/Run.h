// Running the game: the headless driver and the end-of-run summary.
#pragma once

#include "app/Options.h"

namespace app {

/// Exit codes of a run.
enum ExitCode {
    kExitOk = 0,
    kExitUnknownScene = 2,
    kExitDataErrors = 3,
    kExitReplayFailed = 4,
    kExitScreenshotFailed = 5
};

/// Runs the game as the options say; returns the process exit code.
int run(const Options& options);

}  // namespace app
