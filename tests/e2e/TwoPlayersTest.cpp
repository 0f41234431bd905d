// Two players in Harbour Street: both fighters come in side by side, each moved only by his own keys, and
// the HUD shows both; one who falls comes back with a punch, and the game is over only with both down;
// a punch on a free device joins mid-level; two bots play the game through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/HUDPlayerPortrait.h"
#include "game/ui/HealthBar.h"
#include "game/ui/UIManager.h"
#include "support/ShellRun.h"
#include "support/TestWorld.h"

using game::GlobalPlayerData;

namespace {

class TwoPlayers : public ::testing::Test {
protected:
    /// Harbour Street with `first` and `second` chosen, player two on the keyboard's second layout, once
    /// the stage banner has gone.
    void play(const char* first, const char* second) {
        GlobalPlayerData::Player1Prefab = engine::Assets::load<engine::Template>(first);
        GlobalPlayerData::Player2Prefab = engine::Assets::load<engine::Template>(second);
        GlobalPlayerData::Player2HUDPortrait = std::string("HUD") + second;
        GlobalPlayerData::Player2Device = game::SecondDevice::Keyboard;
        ASSERT_TRUE(world.engine().loadSceneNow("Game"));
        world.step(2);
        players = world.scene().findAllWithTag(game::Tags::Player);
        ASSERT_EQ(players.size(), 2u);
    }
    [[nodiscard]] engine::Vec3 at(size_t i) const { return players[i]->transform().position(); }
    /// The colour of the first opaque renderer of player `i`'s model.
    [[nodiscard]] engine::Color look(size_t i) const {
        for (const engine::MeshRenderer* r : players[i]->findAllInChildren<engine::MeshRenderer>())
            if (r->lit && r->color.a >= 1.0f) return r->color;
        return {};
    }

    [[nodiscard]] bool gameOverShows() {
        const engine::Entity* screen = world.scene().findByName(game::ScreenNames::GameOver);
        return screen && screen->activeInHierarchy();
    }

    /// How many of the fighting enemies engage `player`.
    [[nodiscard]] static int attackersOf(const engine::Entity* player) {
        int n = 0;
        for (const engine::Ref<engine::Entity>& e : game::EnemyManager::activeEnemies) {
            const game::EnemyAI* ai = e ? e->get<game::EnemyAI>() : nullptr;
            if (ai && !ai->isDead && ai->target.get() == player &&
                ai->enemyTactic == game::ENEMYTACTIC::ENGAGE)
                ++n;
        }
        return n;
    }

    testing_support::TestWorld world{{.standardServices = true}};
    engine::ScriptedInput& in = *engine::ScriptedInput::install();
    std::vector<engine::Entity*> players;
};

}  // namespace

TEST_F(TwoPlayers, BothFightersStartSideBySideEachHearingHisOwnKeys) {
    play("Rook", "Vela");
    EXPECT_EQ(players[0]->name(), "Rook");
    EXPECT_EQ(players[1]->name(), "Vela");
    EXPECT_EQ(players[1]->get<game::PlayerCombat>()->playerIndex, 1);
    EXPECT_EQ(players[1]->get<game::PlayerMovement>()->playerIndex, 1);
    EXPECT_LT(glm::distance(at(0), at(1)), 2.0f);
    world.advance(3.0);  // the stage banner
    const engine::Vec3 one = at(0);
    const engine::Vec3 two = at(1);
    in.press("a");
    world.advance(0.5);
    in.release("a");
    EXPECT_GT(glm::distance(at(1), two), 0.5f) << "A walks player two";
    EXPECT_LT(glm::distance(at(0), one), 0.05f) << "and leaves player one";
    world.advance(1.0);  // he eases off the start's wall
    const engine::Vec3 twoNow = at(1);
    // Right walks away from player two (the street runs that way), so no push moves him.
    in.press("right");
    world.advance(0.5);
    in.release("right");
    EXPECT_GT(glm::distance(at(0), one), 0.5f);
    EXPECT_LT(glm::distance(at(1), twoNow), 0.05f);
}

TEST_F(TwoPlayers, TheSameFighterTwiceWearsALighterShade) {
    play("Brick", "Brick");
    const engine::Color one = look(0);
    const engine::Color two = look(1);
    EXPECT_GT(two.r + two.g + two.b, one.r + one.g + one.b + 0.1f);
}

TEST_F(TwoPlayers, TheHudShowsPlayerTwoTopRightAndTheEnemyBarTopCentre) {
    play("Rook", "Vela");
    const engine::Entity* second = world.scene().findByName("Player2HUD");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->activeInHierarchy());
    const auto* portrait = second->findInChildren<game::HUDPlayerPortrait>();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->playerPortrait->activeSprite(), "HUDVela");
    const engine::Entity* enemy = world.scene().findByName("EnemyHUD");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->get<engine::UIRect>()->anchorMin, engine::Vec2(0.5f, 1.0f));
    const engine::Entity* help = world.scene().findByName("HelpText");
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->get<engine::Text>()->text.find("P2 WASD"), std::string::npos) << "the help names both";

    // A blow on player two moves his bar only.
    const auto bars = world.scene().findAll<game::HealthBar>();
    const auto barOf = [&](int index) -> const engine::Slider* {
        for (const game::HealthBar* bar : bars)
            if (bar->isPlayer && bar->playerIndex == index && bar->entity().activeInHierarchy())
                return bar->HpSlider.get();
        return nullptr;
    };
    ASSERT_NE(barOf(0), nullptr);
    ASSERT_NE(barOf(1), nullptr);
    players[1]->get<game::HealthSystem>()->SubstractHealth(5);
    world.step();
    EXPECT_FLOAT_EQ(barOf(0)->value, 1.0f);
    EXPECT_LT(barOf(1)->value, 1.0f);
}

TEST_F(TwoPlayers, OneDownLeavesTheFightAndComesBackWithAPunchAFewSecondsLater) {
    play("Rook", "Vela");
    world.advance(3.0);
    engine::Entity& two = *players[1];
    two.get<game::HealthSystem>()->SubstractHealth(1000);
    world.advance(2.2);
    EXPECT_FALSE(two.activeSelf()) << "out of the fight";
    EXPECT_FALSE(gameOverShows());
    in.tap("f");
    world.step();
    EXPECT_FALSE(two.activeSelf()) << "too soon to come back";
    EXPECT_EQ(world.scene().findByName("ComeBack"), nullptr) << "no call to come back yet";
    world.advance(1.0);
    EXPECT_FALSE(two.activeSelf()) << "only a press brings him back";
    const engine::Entity* call = world.scene().findByName("ComeBack");
    ASSERT_NE(call, nullptr) << "his card calls him back";
    EXPECT_EQ(call->parent(), world.scene().findByName("Player2HUD"));
    in.tap("f");
    world.step(2);
    ASSERT_TRUE(two.activeSelf());
    EXPECT_EQ(world.scene().findByName("ComeBack"), nullptr) << "the call goes once he is back";
    EXPECT_EQ(two.get<game::HealthSystem>()->currentHp(), two.get<game::HealthSystem>()->maxHp());
    EXPECT_FALSE(two.get<game::PlayerCombat>()->isDead);
    EXPECT_LT(glm::distance(at(0), at(1)), 2.0f) << "beside player one";
    world.advance(0.5);
    const engine::Vec3 back = at(1);
    in.press("d");
    world.advance(0.5);
    in.release("d");
    EXPECT_GT(glm::distance(at(1), back), 0.2f) << "and plays again";
    EXPECT_FALSE(gameOverShows());
}

TEST_F(TwoPlayers, TheGameIsOverOnlyWhenBothAreDown) {
    play("Rook", "Vela");
    world.advance(3.0);
    players[0]->get<game::HealthSystem>()->SubstractHealth(1000);
    world.advance(5.0);
    EXPECT_FALSE(gameOverShows()) << "player two fights on";
    players[1]->get<game::HealthSystem>()->SubstractHealth(1000);
    world.advance(4.0);
    EXPECT_TRUE(gameOverShows());
}

// The level-complete screen names both fighters and their hit points, one who is down too; alone, the line
// stays hidden.
TEST_F(TwoPlayers, TheLevelCompleteScreenNamesBothFightersAndTheirHealth) {
    play("Rook", "Vela");
    players[0]->get<game::HealthSystem>()->SubstractHealth(6);
    players[1]->get<game::HealthSystem>()->SubstractHealth(1000);
    world.advance(2.5);
    ASSERT_FALSE(players[1]->activeSelf());
    const auto shownLine = [&] {
        world.scene().find<game::UIManager>()->ShowMenu(game::ScreenNames::LevelComplete);
        world.step();
        const engine::Entity* line = world.scene().findByName("CompleteFightersLine");
        return line ? line->get<engine::Text>()->text : std::string("(hidden)");
    };
    const int hp = players[0]->get<game::HealthSystem>()->currentHp();
    const int max = players[0]->get<game::HealthSystem>()->maxHp();
    const int max2 = players[1]->get<game::HealthSystem>()->maxHp();
    EXPECT_EQ(shownLine(), "P1 ROOK " + std::to_string(hp) + "/" + std::to_string(max) + " HP    P2 VELA 0/" +
                               std::to_string(max2) + " HP");
    GlobalPlayerData::Player2Device = game::SecondDevice::None;
    world.scene().find<game::UIManager>()->CloseMenu(game::ScreenNames::LevelComplete);
    world.step();
    EXPECT_EQ(shownLine(), "(hidden)");
}

// Two bots from the selection screen: player two's joins on his own keys, and both finish both levels.
TEST_F(TwoPlayers, TwoBotsFinishBothLevels) {
    const testing_support::ShellRun run = testing_support::runShell(
        std::string(KNOCKABOUT_APP_PATH) +
        " --headless --bot 2 --scene CharacterSelection --seconds 1800 --seed 3 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json s = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(s.is_object()) << run.out;
    EXPECT_EQ(s["outcome"], "level_complete") << s.dump();
    EXPECT_EQ(s["levels_completed"], 2);
    EXPECT_EQ(s["fighter"], "Rook");
    EXPECT_EQ(s["fighter2"], "Vela") << "player two joined and chose a fighter of his own";
}

TEST_F(TwoPlayers, APunchOnTheSecondLayoutJoinsMidLevelAtThePicturesEdge) {
    GlobalPlayerData::Player1Prefab = engine::Assets::load<engine::Template>("Rook");
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(3.0);
    ASSERT_EQ(world.scene().findAllWithTag(game::Tags::Player).size(), 1u);
    EXPECT_EQ(world.scene().findByName("Player2HUD"), nullptr) << "hidden while one plays";
    in.tap("f");
    world.step(2);
    players = world.scene().findAllWithTag(game::Tags::Player);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(GlobalPlayerData::Player2Device, game::SecondDevice::Keyboard);
    EXPECT_EQ(players[1]->get<game::PlayerCombat>()->playerIndex, 1);
    EXPECT_GT(look(1).r + look(1).g + look(1).b, look(0).r + look(0).g + look(0).b + 0.1f) << "Rook twice";
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->sees(at(1) + engine::Vec3(0.0f, 0.9f, 0.0f), engine::Vec3(0.1f))) << "in the picture";
    EXPECT_GT(at(1).x - at(0).x, 2.0f) << "at its edge, behind player one";
    const engine::Entity* hud = world.scene().findByName("Player2HUD");
    EXPECT_TRUE(hud && hud->activeInHierarchy());
    in.tap("f");
    world.step(2);
    EXPECT_EQ(world.scene().findAllWithTag(game::Tags::Player).size(), 2u) << "one player two";
}

// Harbour Street's first wave is three against an attacker limit of two: the one held back turns to a
// newcomer at once, without waiting for a death or the next wave, and so it is again when he comes back.
TEST_F(TwoPlayers, ANewcomerIsAttackedWithinASecondOfJoiningOrComingBack) {
    GlobalPlayerData::Player1Prefab = engine::Assets::load<engine::Template>("Rook");
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(5.0);
    ASSERT_EQ(attackersOf(world.scene().findWithTag(game::Tags::Player)), 2) << "the first wave is on";
    in.tap("f");
    world.advance(1.0);
    players = world.scene().findAllWithTag(game::Tags::Player);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_GE(attackersOf(players[1]), 1) << "joined";
    EXPECT_LE(attackersOf(players[0]), 2);
    players[1]->get<game::HealthSystem>()->SubstractHealth(1000);
    world.advance(3.5);
    EXPECT_EQ(attackersOf(players[1]), 0) << "down";
    in.tap("f");
    world.advance(1.0);
    ASSERT_TRUE(players[1]->activeSelf());
    EXPECT_GE(attackersOf(players[1]), 1) << "back";
}

// Player two's bot joins a level started on its own with a punch, as a person would, so the recorded run
// replays without the bots to the same hash.
TEST_F(TwoPlayers, ARecordedTwoBotRunReplaysToTheSameHash) {
    const std::string file = ::testing::TempDir() + "two-bots.replay";
    const std::string app = KNOCKABOUT_APP_PATH;
    const testing_support::ShellRun recorded = testing_support::runShell(
        app + " --headless --bot 2 --scene Game --seconds 12 --seed 2 --record " + file + " 2>/dev/null");
    ASSERT_EQ(recorded.exitCode, 0);
    const nlohmann::json s = nlohmann::json::parse(recorded.out, nullptr, false);
    ASSERT_TRUE(s.is_object()) << recorded.out;
    EXPECT_FALSE(s.value("fighter2", "").empty()) << "player two joined";
    const testing_support::ShellRun replayed =
        testing_support::runShell(app + " --headless --replay " + file + " 2>&1");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("matches"), std::string::npos) << replayed.out;
}
