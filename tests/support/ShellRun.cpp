// Shell runs for the end-to-end tests.
#include "support/ShellRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

ShellRun runShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (const size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.out.append(buf.data(), n);
    const int status = pclose(pipe);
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
    const std::string limit =
        kAddressSanitizer ? "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=4096\" " : "ulimit -v 4194304; ";
    return runShell(limit + "timeout -s KILL " + std::to_string(seconds) + " " + KNOCKABOUT_APP_PATH + " " +
                    args + " 2>&1");
}

}  // namespace testing_support
