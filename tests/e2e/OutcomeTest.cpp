// How headless runs end: the game-over screen with nobody playing, time running out, the restart that
// brings the level back, and the bot's runs that repeat exactly for a seed and replay to the same hash.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/RunOutcome.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "support/TestWorld.h"
#include "support/ShellRun.h"

namespace {
// What one run leaves to check. The exit code stays -1 until runApp fills in the shell's result.
struct AppRun {
    int exitCode = -1;
    nlohmann::json summary;
};

// Runs the game through the shell and parses its standard output as the summary. Standard error is
// dropped; output that is not JSON gives a discarded value here instead of an exception.
AppRun runApp(const std::string& args) {
    const std::string command = std::string(KNOCKABOUT_APP_PATH) + " " + args + " 2>/dev/null";
    const testing_support::ShellRun shell = testing_support::runShell(command);
    return {.exitCode = shell.exitCode, .summary = nlohmann::json::parse(shell.out, nullptr, false)};
}

engine::Entity* player(engine::Scene& scene) {
    return scene.findWithTag(game::Tags::Player);
}
}  // namespace

TEST(Outcome, NobodyPlayingOnGameEndsInGameOver) {
    const AppRun run = runApp("--headless --scene Game --seconds 900");
    ASSERT_EQ(run.exitCode, 0) << "any outcome of a normal run exits 0";
    const auto& s = run.summary;
    EXPECT_EQ(s["outcome"], "game_over");
    EXPECT_EQ(s["player_hp"], 0);
    EXPECT_FALSE(s["fighter"].get<std::string>().empty());
    EXPECT_EQ(s["levels_completed"], 0);
    EXPECT_EQ(s["enemies_defeated"], 0);
    // The 900 seconds are only a ceiling: this fails if the run used them all up instead of
    // stopping at the player's death.
    EXPECT_LT(s["game_seconds"].get<double>(), 900.0) << "the run ends with the game-over screen";
}

TEST(Outcome, TimeRunningOutIsATimeout) {
    // No scene is named, so the run uses the default one, which has no player: hence -1 hit points
    // below, where 0 would mean a dead player.
    const AppRun run = runApp("--headless --seconds 1");
    ASSERT_EQ(run.exitCode, 0);
    const auto& s = run.summary;
    EXPECT_EQ(s["outcome"], "timeout");
    for (const char* count : {"levels_completed", "waves_cleared", "enemies_defeated"})
        EXPECT_EQ(s[count], 0);
    EXPECT_EQ(s["player_hp"], -1) << "no player on the sandbox";
    EXPECT_EQ(s["fighter"], "");
}

TEST(Outcome, RestartBringsTheLevelBackWithFullHitPoints) {
    testing_support::TestWorld world({.standardServices = true});
    engine::ScriptedInput* input = engine::ScriptedInput::install();
    app::RunOutcome outcome(true);
    // A person in a window stays on the game-over screen; closing the window there is a game over too.
    app::RunOutcome person(false, false);
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    // At most 54,000 frames, which is 900 seconds at 60 a second. Both outcomes watch the same
    // frames, so they can differ only through their constructor arguments.
    for (int frame = 0; frame < 60 * 900 && !outcome.finished(); ++frame) {
        world.step();
        outcome.afterFrame(world.engine());
        person.afterFrame(world.engine());
    }
    ASSERT_EQ(outcome.outcome(), app::Outcome::GameOver);
    EXPECT_FALSE(person.finished());
    person.quit();
    EXPECT_EQ(person.outcome(), app::Outcome::GameOver);
    EXPECT_EQ(outcome.playerHp(), 0);
    // Held through a Ref because the reload replaces this entity; a plain pointer could dangle,
    // and even match a new player placed at the same address.
    const engine::Ref<engine::Entity> dead(player(world.scene()));

    input->tap("z");
    world.advance(3.0);
    EXPECT_FALSE(app::RunOutcome::gameOverShowing(world.engine()));
    EXPECT_EQ(world.engine().activeSceneName(), "Game");
    engine::Entity* fresh = player(world.scene());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, dead.get()) << "the level was loaded again";
    const auto* health = fresh->get<game::HealthSystem>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->CurrentHp, health->MaxHp);
}

TEST(Outcome, TheBotsRunRepeatsForASeedAndReplaysToTheSameHash) {
    testing_support::TempAssets dir;
    // The recording lies in the temporary folder, so `dir` has to outlive the replay at the end.
    const std::string file = dir.root() + "/bot.replay";
    const std::string args = "--headless --bot --scene CharacterSelection --seconds 60 --seed 5";
    // Only the first run records, so equal hashes also show that recording does not change how the
    // game plays.
    const AppRun a = runApp(args + " --record " + file);
    const AppRun b = runApp(args);
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    EXPECT_EQ(a.summary["scene"], "Game") << "the bot got past the selection screen";
    EXPECT_FALSE(a.summary["fighter"].get<std::string>().empty());
    EXPECT_EQ(a.summary["state_hash"], b.summary["state_hash"]);
    EXPECT_EQ(a.summary["enemies_defeated"], b.summary["enemies_defeated"]);
    // The replay is given neither scene, seed nor length on the command line, only the file.
    const AppRun replayed = runApp("--replay " + file);
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.summary["state_hash"], a.summary["state_hash"]);
}
