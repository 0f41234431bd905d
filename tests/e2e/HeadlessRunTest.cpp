// The knockabout command line, run headless: the summary line, determinism, exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"
#include "support/ShellRun.h"

namespace {
// Starts the real binary through a shell and judges it from outside, by its exit code and the JSON
// summary on its standard output. Error output is thrown away so that the summary is all there is
// to parse. Where whole summaries are compared, the wall-clock time is dropped first and the rest,
// the state hash included, must be equal.
testing_support::ShellRun runApp(const std::string& args) {
    const std::string command = std::string(KNOCKABOUT_APP_PATH) + " " + args + " 2>/dev/null";
    return testing_support::runShell(command);
}

// The summary without its wall-clock time, the one figure that differs between identical runs.
nlohmann::json withoutWallClock(const std::string& out) {
    // With exceptions off, text that is not JSON gives a discarded value; erase would throw on
    // that, hence the object check.
    nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
    if (summary.is_object()) summary.erase("real_seconds");
    return summary;
}
}  // namespace

TEST(HeadlessRun, PrintsOneSummaryLineAndIsDeterministic) {
    const testing_support::ShellRun a = runApp("--headless --seconds 1 --seed 7");
    // The step spelled out here is 1/60, so equal summaries also show that it is the default; one
    // second of it makes the 60 frames below.
    const testing_support::ShellRun b = runApp("--headless --seconds 1 --seed 7 --fixed-dt 0.016666666666666666");
    ASSERT_EQ(a.exitCode, 0) << a.out;
    const auto summary = nlohmann::json::parse(a.out);
    EXPECT_EQ(summary["scene"], "CharacterSelection");
    EXPECT_EQ(summary["frames"], 60);
    EXPECT_NEAR(summary["game_seconds"].get<double>(), 1.0, 1e-6);
    EXPECT_GT(summary["real_seconds"].get<double>(), 0.0);
    EXPECT_EQ(summary["seed"], 7);
    EXPECT_EQ(summary["state_hash"].get<std::string>().size(), 16u);
    EXPECT_FALSE(summary.contains("profile")) << "only --profile times the steps";
    EXPECT_EQ(withoutWallClock(a.out), withoutWallClock(b.out));
}

TEST(HeadlessRun, ProfileAddsEveryStepsTimesAndRealSecondsAreTheWallClock) {
    // Ten game seconds run far faster than ten real seconds headless: the summary shows which it took.
    const testing_support::ShellRun plain = runApp("--headless --seconds 10 --seed 7");
    const testing_support::ShellRun profiled = runApp("--headless --seconds 10 --seed 7 --profile");
    ASSERT_EQ(profiled.exitCode, 0) << profiled.out;
    const auto summary = nlohmann::json::parse(profiled.out);
    EXPECT_LT(summary["real_seconds"].get<double>(), 10.0);
    EXPECT_EQ(summary["state_hash"], withoutWallClock(plain.out)["state_hash"]) << "timing changes no state";
    const auto& steps = summary["profile"];
    ASSERT_EQ(steps.size(), 11u);
    for (size_t i = 0; i < steps.size(); ++i) {
        // Steps count from 1 and the array from 0, so steps[5] below is step 6 and steps[2] is
        // step 3.
        EXPECT_EQ(steps[i]["step"], i + 1);
        EXPECT_FALSE(steps[i]["name"].get<std::string>().empty());
        EXPECT_GE(steps[i]["max_us"].get<double>(), steps[i]["mean_us"].get<double>());
    }
    EXPECT_EQ(steps[5]["name"], "update");
    EXPECT_GT(steps[2]["mean_us"].get<double>(), 0.0) << "the fixed steps take time";
}

TEST(HeadlessRun, ExitCodesTellUnknownScenesAndDataErrors) {
    EXPECT_EQ(runApp("--headless --scene NoSuchScene").exitCode, 2);
    testing_support::TempAssets assets;
    // Well-formed JSON with an unknown component type: a data error that the run survives, so it
    // still reaches its summary.
    assets.write("scenes/Bad.json", R"({"entities": [{"components": [{"type": "Nope"}]}]})");
    const testing_support::ShellRun bad = runApp("--headless --seconds 0.1 --assets " + assets.root() + " --scene Bad");
    EXPECT_EQ(bad.exitCode, 3);
    EXPECT_FALSE(bad.out.empty()) << "the summary is printed anyway";
}

TEST(HeadlessRun, RecordThenReplayMatchesAndABrokenReplayIsRefused) {
    testing_support::TempAssets dir;
    const std::string file = dir.root() + "/run.replay";
    const testing_support::ShellRun recorded = runApp("--headless --seconds 0.5 --seed 3 --record " + file);
    ASSERT_EQ(recorded.exitCode, 0);
    // Only the file is given, so the seed and the length must come out of the recording for the
    // summaries to agree.
    const testing_support::ShellRun replayed = runApp("--replay " + file);
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(withoutWallClock(replayed.out), withoutWallClock(recorded.out))
        << "the replay ends in the same state";

    std::string text;
    {
        // The inner scope closes the reader before the same file is cut.
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream closes at the end of the statement, so the half file is on disk before
    // the binary reads it.
    std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() / 2);
    EXPECT_EQ(runApp("--replay " + file).exitCode, 4);
}
