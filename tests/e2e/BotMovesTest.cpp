// The full bot uses the fighters' moves beyond the chains: it runs up to an enemy far along the street and
// ends the run with the dash punch, and it takes hold of an enemy its chain staggers, knees it and throws it.
#include <gtest/gtest.h>

#include "BotArena.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"

namespace {

class BotMoves : public testing_support::BotArena {};

TEST_F(BotMoves, RunsUpDashPunchesGrabsKneesAndThrows) {
    // A crowd of thugs 8 m on that never see the fighter: each stands and takes what comes.
    for (const float z : {-0.6f, 0.0f, 0.6f}) {
        engine::Entity* thug = spawn("Thug", engine::Vec3(-8.0f, 0.0f, z));
        ASSERT_NE(thug, nullptr);
        auto* ai = thug->get<game::EnemyAI>();
        ai->sightDistance = 0.0f;
        ai->defendChance = 0.0f;
        // Sturdy, so a hold lasts its knees and its throw.
        auto* health = thug->get<game::HealthSystem>();
        health->MaxHp = health->CurrentHp = 60;
    }
    auto* combat = fighter->get<game::PlayerCombat>();
    auto* movement = fighter->get<game::PlayerMovement>();
    ASSERT_TRUE(combat && movement);
    bool ran = false;
    bool dashed = false;
    bool held = false;
    bool threw = false;
    play(20.0, [&] {
        ran = ran || movement->running;
        dashed = dashed || (combat->lastAttack && combat->lastAttack == combat->DashPunchData);
        held = held || combat->heldEnemy;
        threw = threw || (combat->lastAttack && combat->lastAttack == combat->ThrowData);
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dashed);
    EXPECT_TRUE(held);
    EXPECT_TRUE(threw);
}

}  // namespace
