// How hard the game is, by its two bots. A new player's stand-in (--bot novice: random presses, no blocks,
// late reactions), one life from the selection screen over seeds 1-10, clears Harbour Street's first wave
// on at least 8 seeds and the whole street on at least 5 with every fighter; the full bot completes both
// levels on seeds 1-20. (Nobody playing loses Harbour Street: Outcome.) Dozens of whole runs: optimised
// builds only. scripts/novice-figures.py prints the same figures as a table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "support/ShellRun.h"

namespace {
/// The summaries of one run per seed from 1 to `seeds`, four at a time, with the extra arguments.
std::vector<nlohmann::json> runs(int seeds, const std::string& args) {
    std::ostringstream command;
    command << "seq 1 " << seeds << " | xargs -P 4 -I{} " << KNOCKABOUT_APP_PATH
            << " --headless --scene CharacterSelection --seconds 1800 --seed {} " << args << " 2>/dev/null";
    const testing_support::ShellRun run = testing_support::runShell(command.str());
    std::vector<nlohmann::json> summaries;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        summaries.push_back(nlohmann::json::parse(line, nullptr, false));
    return summaries;
}

#ifdef NDEBUG
constexpr bool kOptimised = true;
#else
constexpr bool kOptimised = false;
#endif
}  // namespace

TEST(Difficulty, ANoviceClearsTheFirstWaveOnEightSeedsAndHarbourStreetOnFiveWithEachFighter) {
    if (!kOptimised) GTEST_SKIP() << "thirty whole runs: optimised builds only";
    for (const char* fighter : {"Rook", "Vela", "Brick"}) {
        const std::vector<nlohmann::json> summaries = runs(10, std::string("--bot novice --fighter ") + fighter);
        ASSERT_EQ(summaries.size(), 10u) << fighter;
        int firstWave = 0;
        int street = 0;
        for (const nlohmann::json& s : summaries) {
            ASSERT_TRUE(s.is_object()) << fighter;
            EXPECT_EQ(s["fighter"], fighter);
            EXPECT_NE(s["outcome"], "timeout") << "one life ends in a game over or the last level: " << s.dump();
            firstWave += s["waves_cleared"].get<int>() >= 1 ? 1 : 0;
            street += s["levels_completed"].get<int>() >= 1 ? 1 : 0;
        }
        EXPECT_GE(firstWave, 8) << fighter;
        EXPECT_GE(street, 5) << fighter;
    }
}

TEST(Difficulty, TheFullBotCompletesBothLevelsOnTwentySeeds) {
    if (!kOptimised) GTEST_SKIP() << "twenty whole runs: optimised builds only";
    const std::vector<nlohmann::json> summaries = runs(20, "--bot");
    ASSERT_EQ(summaries.size(), 20u);
    for (const nlohmann::json& s : summaries) {
        ASSERT_TRUE(s.is_object());
        EXPECT_EQ(s["outcome"], "level_complete") << s.dump();
        EXPECT_EQ(s["scene"], "Level2") << s.dump();
    }
}
