// Running the game binary (or any command) through the shell from a test: what it wrote to standard output
// and how it ended.
#pragma once

#include <string>

namespace testing_support {

struct ShellRun {
    /// The exit code, or -1 when the command did not exit by itself (killed by a signal).
    int exitCode = -1;
    /// Killed by a signal, or by timeout(1) (which reports 124 and up).
    bool signalled = false;
    /// Everything written to standard output.
    std::string out;
};

/// Runs `command` with /bin/sh and waits for it to end.
[[nodiscard]] ShellRun runShell(const std::string& command);

/// Runs the knockabout binary with `args` (standard error with standard output) under a time limit and a
/// memory cap, so a hang or a run that eats memory ends as a failed case: past `seconds` it is killed
/// (exit 137, signalled), and it may not take more than 4 GB (an address-space cap; under the address
/// sanitizer, which reserves far more address space, its own limit on resident memory).
[[nodiscard]] ShellRun runAppLimited(const std::string& args, int seconds);

}  // namespace testing_support
