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

}  // namespace testing_support
