// The bot plays the whole game from the selection screen: "Game", then "Level2", on three seeds, each
// within 30 minutes of game time. A seed picks the fighter, so the three runs play different fighters.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>
#include "support/ShellRun.h"

namespace {
nlohmann::json botRun(int seed, int& exitCode) {
    const std::string command = std::string(KNOCKABOUT_APP_PATH) +
                                " --headless --bot --scene CharacterSelection --seconds 1800 --seed " +
                                std::to_string(seed) + " 2>/dev/null";
    const testing_support::ShellRun run = testing_support::runShell(command);
    exitCode = run.exitCode;
    return nlohmann::json::parse(run.out, nullptr, false);
}

class Bot : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(Bot, CompletesBothLevelsFromTheSelectionScreen) {
    int exitCode = -1;
    const nlohmann::json s = botRun(GetParam(), exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["outcome"], "level_complete") << s.dump();
    EXPECT_EQ(s["scene"], "Level2");
    EXPECT_EQ(s["levels_completed"], 2);
    EXPECT_GE(s["waves_cleared"].get<int>(), 7) << "three waves on Game, four on Level2";
    EXPECT_GT(s["player_hp"].get<int>(), 0);
    EXPECT_LT(s["game_seconds"].get<double>(), 1800.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Bot, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seed" + std::to_string(info.param);
                         });
