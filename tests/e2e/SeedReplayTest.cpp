// The replay the fuzzer starts from stays a faithful recording of the current Sandbox.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "support/TestWorld.h"

TEST(SeedReplay, ReplaysWithoutDiverging) {
    // Regenerate after a change to the Sandbox with:
    //   knockabout --headless --seconds 0.1 --record tests/data/replays/sandbox.replay
    const std::string command = "timeout -s KILL 60 " + std::string(KNOCKABOUT_APP_PATH) +
                                " --headless --replay " + KNOCKABOUT_TEST_DATA_DIR +
                                "/replays/sandbox.replay 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("matches"), std::string::npos) << out;
}
