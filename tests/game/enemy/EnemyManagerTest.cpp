// The enemy registry: how many engage, who steps back when one is hit, the player's death, and the lists
// cleared between tests.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"
#include "game/level/EnemyWaveSystem.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// Checks how EnemyManager shares out attackers by comparing the enemies' tactics, listed in spawn
// order, with lists written in these three shorthands. The fixture adds EnemyAI components to bare
// entities and steps the world once, which runs their starts and enters them in the manager's
// static lists. Tests then call the manager's static functions and read enemyTactic and target
// back from the enemies. Static lists outlive a test's world, so they have to be empty again
// before the next one.
constexpr ENEMYTACTIC E = ENEMYTACTIC::ENGAGE;
constexpr ENEMYTACTIC M = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
constexpr ENEMYTACTIC S = ENEMYTACTIC::STANDSTILL;

struct EnemyManagerTest : ::testing::Test {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    // Non-owning. An enemy that dies or goes inactive keeps its index here, so expected lists stay
    // aligned; once its entity is destroyed, its pointer must not be read.
    std::vector<EnemyAI*> enemies;

    /// `count` enemies registered by their start, in order; their AI is off so nothing moves.
    void spawnEnemies(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Entity& e = world.entity("Enemy" + std::to_string(i));
            e.setTag("Enemy");
            enemies.push_back(&e.add<EnemyAI>());
        }
        world.step();
    }
    [[nodiscard]] std::vector<ENEMYTACTIC> tactics() const {
        std::vector<ENEMYTACTIC> out;
        for (const EnemyAI* ai : enemies) out.push_back(ai->enemyTactic);
        return out;
    }
};

TEST_F(EnemyManagerTest, StartsEmptyAndRegistersInStartOrder) {
    EXPECT_TRUE(EnemyManager::enemyList.empty()) << "a previous test's enemies were not cleared";
    spawnEnemies(3);
    ASSERT_EQ(EnemyManager::enemyList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(EnemyManager::enemyList[i].get(), &enemies[i]->entity());
}

TEST_F(EnemyManagerTest, ThreeOfFiveEngageAndTheFourthTakesOverWhenOneDies) {
    spawnEnemies(5);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(tactics(), (std::vector{E, E, E, M, M}));
    // Death itself removes the enemy and shares out the tactics again; no further call is made
    // here. The registry then holds enemies 0, 2, 3 and 4, so the first three engage and
    // enemies[3] moves up.
    enemies[1]->Death();
    EXPECT_EQ(EnemyManager::enemyList.size(), 4u);
    EXPECT_EQ(enemies[3]->enemyTactic, E);
    EXPECT_EQ(enemies[4]->enemyTactic, M);
}

TEST_F(EnemyManagerTest, InactiveEnemiesAreGivenNoTactic) {
    spawnEnemies(5);
    // Serves as a marker: an S still there after the hand-out shows which enemies were passed
    // over.
    for (EnemyAI* ai : enemies) ai->enemyTactic = S;
    enemies[0]->entity().setActive(false);
    enemies[2]->entity().setActive(false);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(tactics(), (std::vector{S, E, S, E, E}));
    EXPECT_EQ(EnemyManager::activeEnemies.size(), 3u);
}

// The lists activeEnemies and activeAIs run in parallel, so an enemy left out of one must be left
// out of the other. Of indexes 0 to 4, 0 is inactive and 2 is dead, which leaves 1, 3 and 4.
TEST_F(EnemyManagerTest, EachActiveEnemysAIStaysBesideItThroughDeathsAndLateComers) {
    spawnEnemies(4);
    enemies[0]->entity().setActive(false);
    enemies[2]->Death();
    engine::Entity& late = world.entity("Late");
    enemies.push_back(&late.add<EnemyAI>());
    world.step();
    EnemyManager::getActiveEnemies();
    ASSERT_EQ(EnemyManager::activeAIs.size(), EnemyManager::activeEnemies.size());
    ASSERT_EQ(EnemyManager::activeEnemies.size(), 3u);
    const EnemyAI* expected[] = {enemies[1], enemies[3], enemies[4]};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(EnemyManager::activeAIs[i].get(), expected[i]);
        EXPECT_EQ(EnemyManager::activeEnemies[i].get(), &expected[i]->entity());
    }
}

TEST_F(EnemyManagerTest, TheWaveSystemSetsHowManyEngage) {
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 3);
    world.entity("Waves").add<EnemyWaveSystem>().MaxAttackers = 1;
    spawnEnemies(3);
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 1);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(tactics(), (std::vector{E, M, M}));
}

TEST_F(EnemyManagerTest, AHitEnemyEngagesAndTheFirstOtherStepsBack) {
    spawnEnemies(4);
    EnemyManager::SetEnemyTactics();
    EnemyManager::setAgressive(&enemies[3]->entity());
    EXPECT_EQ(tactics(), (std::vector{M, E, E, E}));
    // The list is not rebuilt: an enemy made inactive since still counts as the first other one.
    EnemyManager::SetEnemyTactics();
    enemies[0]->entity().setActive(false);
    // Enemy 0 was engaging already and stays so, while enemy 1, the first other, steps back. E, E,
    // E, M becomes E, M, E, M, with two attackers left.
    EnemyManager::setAgressive(&enemies[0]->entity());
    EXPECT_EQ(tactics(), (std::vector{E, M, E, M}));
}

TEST_F(EnemyManagerTest, HitsOnEnemiesHoldingBackNeverRaiseTheNumberOfAttackers) {
    spawnEnemies(5);
    EnemyManager::SetEnemyTactics();
    EnemyManager::setAgressive(&enemies[3]->entity());
    // The first hit gave M, E, E, E, M. Now enemy 1 steps back, the first that engages; picking
    // enemy 0, which already holds back, would leave four attackers.
    EnemyManager::setAgressive(&enemies[4]->entity());
    EXPECT_EQ(tactics(), (std::vector{M, M, E, E, E})) << "an engaging one steps back each time";
    EnemyManager::setAgressive(&enemies[0]->entity());
    EXPECT_EQ(tactics(), (std::vector{E, M, M, E, E}));
}

TEST_F(EnemyManagerTest, ForcedTacticsAndThePlayersDeath) {
    spawnEnemies(3);
    // Switched on first, or the checks for false after PlayerHasDied would prove nothing.
    for (EnemyAI* ai : enemies) ai->enableAI = true;
    enemies[2]->entity().setActive(false);
    EnemyManager::ForceEnemyTactic(S);
    EXPECT_EQ(tactics(), (std::vector{S, S, E}));
    EnemyManager::PlayerHasDied();
    EXPECT_FALSE(enemies[0]->enableAI);
    EXPECT_FALSE(enemies[1]->enableAI);
    EXPECT_TRUE(enemies[2]->enableAI) << "an inactive enemy is not reached";
    EXPECT_TRUE(EnemyManager::enemyList.empty());
}

// Two players 10 m apart; enemies by the first unless placed.
struct TwoPlayers {
    engine::Entity* one = nullptr;
    engine::Entity* two = nullptr;
};

// Writes shared two-player data as well as the scene, so it runs before the enemies are given
// targets.
TwoPlayers twoPlayers(TestWorld& world) {
    GlobalPlayerData::Player2Device = SecondDevice::Keyboard;
    TwoPlayers p;
    p.one = &world.entity("One");
    p.two = &world.entity("Two");
    p.two->transform().setPosition({10.0f, 0.0f, 0.0f});
    for (engine::Entity* e : {p.one, p.two}) {
        e->setTag("Player");
        e->add<HealthSystem>();
    }
    return p;
}

// The enemies stand at x = 0, on player one. Three take him and fill his limit; the next three go
// to player two. With both at three attackers, the last two target the nearer player again and
// hold back.
TEST_F(EnemyManagerTest, WithTwoPlayersEachPicksTheOneWithFewerAttackersAndTheLimitHoldsPerPlayer) {
    const TwoPlayers p = twoPlayers(world);
    spawnEnemies(8);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(tactics(), (std::vector{E, E, E, E, E, E, M, M}));
    std::vector<const engine::Entity*> targets;
    for (const EnemyAI* ai : enemies) targets.push_back(ai->target.get());
    const std::vector<const engine::Entity*> expected{p.one, p.one, p.one, p.two, p.two, p.two, p.one, p.one};
    EXPECT_EQ(targets, expected) << "the nearer while he has room, then the one with fewer attackers";

    // A hit held-back enemy of player one's engages; one of player one's attackers makes room.
    EnemyManager::setAgressive(&enemies[6]->entity());
    // Player two's attackers, 3 to 5, are untouched: room is made among those who share the hit
    // enemy's target.
    EXPECT_EQ(tactics(), (std::vector{M, E, E, E, E, E, E, M}));
}

// Being nearer is not enough to draw an enemy away. The switch happens somewhere between x = 4 and
// x = 3; the test does not pin the exact point.
TEST_F(EnemyManagerTest, AnEnemyKeepsItsPlayerUnlessTheOtherIsMuchNearer) {
    const TwoPlayers p = twoPlayers(world);
    spawnEnemies(1);
    enemies[0]->target = p.two;
    enemies[0]->entity().transform().setPosition({4.0f, 0.0f, 0.0f});
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(enemies[0]->target.get(), p.two) << "6 m to his own, 4 m to the other";
    enemies[0]->entity().transform().setPosition({3.0f, 0.0f, 0.0f});
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(enemies[0]->target.get(), p.one) << "7 m to his own, 3 m to the other";
}

TEST_F(EnemyManagerTest, APlayerDownLeavesEveryEnemyToTheOther) {
    const TwoPlayers p = twoPlayers(world);
    spawnEnemies(4);
    EnemyManager::SetEnemyTactics();
    ASSERT_EQ(enemies[3]->target.get(), p.two);
    p.two->get<HealthSystem>()->setCurrentHp(0);
    EnemyManager::SetEnemyTactics();
    for (const EnemyAI* ai : enemies) EXPECT_EQ(ai->target.get(), p.one);
    EXPECT_EQ(tactics(), (std::vector{E, E, E, M})) << "one player's limit again";

    // Out of the fight altogether, between two hand-outs: each enemy turns to the nearest one left.
    p.two->get<HealthSystem>()->setCurrentHp(20);
    EnemyManager::SetEnemyTactics();
    // No SetEnemyTactics follows, so the new targets must come from the step itself.
    p.one->setActive(false);
    world.step();
    for (const EnemyAI* ai : enemies) EXPECT_EQ(ai->target.get(), p.two);
}

// The enemy is destroyed directly, without Death, so the manager has to notice by itself that the
// entity is gone.
TEST_F(EnemyManagerTest, DestroyedEnemiesAreSkipped) {
    spawnEnemies(2);
    world.scene().destroy(enemies[0]->entity());
    world.step();
    EnemyManager::getActiveEnemies();
    ASSERT_EQ(EnemyManager::activeEnemies.size(), 1u);
    EXPECT_EQ(EnemyManager::activeEnemies[0].get(), &enemies[1]->entity());
}

}  // namespace
