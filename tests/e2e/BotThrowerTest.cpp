// The full bot against the knife thrower: it blocks his knives, walks him down and hits him, and goes for
// him over a nearer enemy who is down.
#include <gtest/gtest.h>

#include "BotArena.h"
#include "engine/Ref.h"
#include "game/core/UNITSTATE.h"
#include "game/enemy/EnemyAI.h"

namespace {

class BotThrower : public testing_support::BotArena {
protected:
    engine::Entity* thrower = nullptr;
};

TEST_F(BotThrower, BlocksHisKnivesFromAfarAndWalksHimDown) {
    // He stands 7 m ahead, where the bot walks on to (world -x), and throws as he comes in.
    thrower = spawn("Thrower", engine::Vec3(-7.0f, 0.0f, 0.0f));
    ASSERT_NE(thrower, nullptr);
    const int fighterHp = hp(fighter);
    const int throwerHp = hp(thrower);
    // He may fall and go within the time: looked at through a reference that knows.
    const engine::Ref<engine::Entity> him(thrower);
    bool hit = false;
    int hpAtFirstHit = fighterHp;
    play(8.0, [&] {
        hit = hit || !him || hp(him.get()) < throwerHp;
        if (!hit) hpAtFirstHit = hp(fighter);
    });
    EXPECT_TRUE(hit);
    // Nothing got through on the way in: his knives were blocked.
    EXPECT_EQ(hpAtFirstHit, fighterHp);
}

TEST_F(BotThrower, GoesForAThrowerLeftStandingOverANearerEnemyWhoIsDown) {
    for (const bool thugDown : {false, true}) {
        SCOPED_TRACE(thugDown);
        build();
        // The bot first walks 3 m on (world -x) out of the level's closed end behind it, to x -3.
        engine::Entity* thug = spawn("Thug", engine::Vec3(-4.5f, 0.0f, 0.0f));
        thrower = spawn("Thrower", engine::Vec3(1.5f, 0.0f, 0.0f));
        ASSERT_NE(thug, nullptr);
        ASSERT_NE(thrower, nullptr);
        for (engine::Entity* enemy : {thug, thrower}) enemy->get<game::EnemyAI>()->enableAI = false;
        play(3.0, [&] {
            // Seen lying on the ground, where his own logic would have him stand again.
            if (thugDown) thug->get<game::EnemyAI>()->enemyState = game::UNITSTATE::KNOCKDOWNGROUNDED;
        });
        const float x = fighter->transform().position().x;
        if (thugDown)
            EXPECT_GT(x, -1.0f) << "back towards the thrower";
        else
            EXPECT_LT(x, -3.0f) << "on to the thug";
    }
}

}  // namespace
