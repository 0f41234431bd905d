// How a run ends from outside, in a window (SDL's off-screen driver) and headless: every run prints its
// one-line summary; --seconds is a "timeout", and a stop signal (a kill, Ctrl-C) a "quit", both exit 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"
#include "support/ShellRun.h"

namespace {
struct AppRun {
    int exitCode = -1;
    nlohmann::json summary;
    std::string log;
};

// Runs the game through the shell; with `stopAfter` > 0 it is sent SIGTERM after that many seconds.
AppRun runApp(const std::string& env, const std::string& args, int stopAfter = 0) {
    testing_support::TempAssets dir;
    const std::string logFile = dir.root() + "/stderr.txt";
    std::string command = env + " " + KNOCKABOUT_APP_PATH + " " + args + " 2>" + logFile;
    if (stopAfter > 0)
        command = "sh -c '" + command + " & pid=$!; sleep " + std::to_string(stopAfter) + "; kill -TERM $pid; wait $pid'";
    const testing_support::ShellRun shell = testing_support::runShell(command);
    AppRun run{.exitCode = shell.exitCode, .summary = nlohmann::json::parse(shell.out, nullptr, false)};
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    return run;
}

constexpr const char* kWindow = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

bool ranHeadless(const AppRun& run) {
    return run.log.find("running headless") != std::string::npos;
}
}  // namespace

TEST(RunEnd, AWindowRunEndsWithTheSummaryLine) {
    const AppRun run = runApp(kWindow, "--scene Game --seconds 1");
    if (ranHeadless(run)) GTEST_SKIP() << "no window could be opened here";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(run.summary.is_object()) << "one line of JSON on standard output";
    EXPECT_EQ(run.summary["outcome"], "timeout");
    EXPECT_EQ(run.summary["scene"], "Game");
    EXPECT_GT(run.summary["frames"].get<int>(), 0);
    EXPECT_FALSE(run.summary["fighter"].get<std::string>().empty());
    EXPECT_TRUE(run.summary.contains("state_hash"));
}

TEST(RunEnd, AStopSignalIsAQuitWithTheSummary) {
    const struct {
        const char* name;
        const char* env;
        const char* args;
        int stopAfter;
    } cases[] = {
        // The optimised build plays a day of the smoke-test scene in under three seconds: stop it sooner.
        {"headless", "", "--headless --scene Sandbox --seconds 86400", 1},
        {"window", kWindow, "--scene Game --seconds 3600", 3},
    };
    for (const auto& c : cases) {
        const AppRun run = runApp(c.env, c.args, c.stopAfter);
        if (ranHeadless(run) && *c.env) {
            std::printf("skipped %s: no window could be opened here\n", c.name);
            continue;
        }
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.log;
        ASSERT_TRUE(run.summary.is_object()) << c.name;
        EXPECT_EQ(run.summary["outcome"], "quit") << c.name;
        // A loaded machine may still be loading the scene when the signal comes: no frames yet is fine.
        EXPECT_TRUE(run.summary["frames"].is_number()) << c.name;
    }
}
