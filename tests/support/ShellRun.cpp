// Shell runs for the end-to-end tests.
#include "support/ShellRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testing_support {
namespace {
// A window run keeps the player's settings in their configuration folder: the tests' runs keep theirs in
// a folder of their own.
void keepSettingsApart() {
    // A static's initialiser runs once per process, so later calls cost nothing. The process id
    // keeps test programs running side by side in separate folders, and commands started
    // afterwards inherit the variable.
    [[maybe_unused]] static const bool apart = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("knockabout-test-config-" + std::to_string(getpid()));
        return setenv("XDG_CONFIG_HOME", folder.c_str(), 1) == 0;
    }();
}
}  // namespace

ShellRun runShell(const std::string& command) {
    keepSettingsApart();
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // With no pipe the defaults stand: exit code -1, not signalled, no output.
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (const size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.out.append(buf.data(), n);
    // Called only once the output has been read to its end, since it waits for the command, and a
    // command blocked on a full pipe would not finish.
    const int status = pclose(pipe);
    // A shell reports a child killed by signal 9 as exit code 128 + 9 = 137, not as a signal of
    // its own, hence the test for 124 and up.
    run.signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) >= 124);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
}  // namespace

ShellRun runAppLimited(const std::string& args, int seconds) {
    // ulimit counts in units of 1024 bytes, so 4194304 is 4 GB. The sanitizer's limit is appended
    // to the options already set, which keeps them.
    const std::string limit =
        kAddressSanitizer ? "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=4096\" " : "ulimit -v 4194304; ";
    return runShell(limit + "timeout -s KILL " + std::to_string(seconds) + " " + KNOCKABOUT_APP_PATH + " " +
                    args + " 2>&1");
}

}  // namespace testing_support
