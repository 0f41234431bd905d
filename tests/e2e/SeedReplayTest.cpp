// The replay the fuzzer starts from stays a faithful recording of the current Sandbox.
#include <gtest/gtest.h>

#include <string>


#include "support/TestWorld.h"
#include "support/ShellRun.h"

TEST(SeedReplay, ReplaysWithoutDiverging) {
    // Regenerate after a change to the Sandbox with:
    //   knockabout --headless --seconds 0.1 --record tests/data/replays/sandbox.replay
    const std::string command = "timeout -s KILL 60 " + std::string(KNOCKABOUT_APP_PATH) +
                                " --headless --replay " + KNOCKABOUT_TEST_DATA_DIR +
                                "/replays/sandbox.replay 2>&1";
    const testing_support::ShellRun run = testing_support::runShell(command);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("matches"), std::string::npos) << run.out;
}
