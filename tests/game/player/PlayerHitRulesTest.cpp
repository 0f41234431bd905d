// The rules of a hit on the player that its planted faults survived: a hit within the hit threshold of the
// last is ignored, a hit after a pause starts the count towards a knockdown again at one, and the
// reaction is drawn from the two hit animations.
#include <gtest/gtest.h>

#include "PlayerCombatFixture.h"

namespace game::combat_test {
namespace {

class PlayerHitRules : public CombatFixture {
protected:
    /// A blow from an attacker standing behind the player's back, on its left.
    DamageObjectPtr blow() {
        engine::Entity& attacker = world.entity("Attacker");
        attacker.transform().setPosition(engine::Vec3(-1.0f, 0.0f, 0.0f));
        DamageObjectPtr d = attack("EnemyPunch");
        d->inflictor = &attacker;
        return d;
    }
};

TEST_F(PlayerHitRules, AHitWithinTheThresholdOfTheLastIsIgnored) {
    build([](PlayerCombat& c) { c.hitThreshold = 0.2f; });
    const DamageObjectPtr d = blow();
    combat->Hit(d);
    world.advance(0.1);
    combat->Hit(d);
    EXPECT_EQ(health->CurrentHp, 19) << "0.1 s after the last hit";
    world.advance(0.15);
    combat->Hit(d);
    EXPECT_EQ(health->CurrentHp, 18) << "0.25 s after it";
}

TEST_F(PlayerHitRules, AHitAfterAPauseIsTheFirstOfANewCountTowardsAKnockdown) {
    build([](PlayerCombat& c) { c.knockdownHitCount = 3; });
    const DamageObjectPtr d = blow();
    combat->Hit(d);
    world.advance(2.1);
    for (int hit = 1; hit <= 2; ++hit) {
        combat->Hit(d);
        EXPECT_EQ(current(), UNITSTATE::HIT) << "hit " << hit << " of the new count";
        world.advance(0.5);
    }
    combat->Hit(d);
    EXPECT_EQ(current(), UNITSTATE::KNOCKDOWN) << "the third of the new count";
}

TEST_F(PlayerHitRules, TheReactionIsEitherHitAnimation) {
    build([](PlayerCombat& c) { c.knockdownHitCount = 1000; });
    const DamageObjectPtr d = blow();
    int hit1 = 0;
    int hit2 = 0;
    for (int i = 0; i < 40; ++i) {
        combat->Hit(d);
        const bool one = triggered(AnimParams::Hit1);
        const bool two = triggered(AnimParams::Hit2);
        EXPECT_NE(one, two) << "exactly one reaction a hit";
        hit1 += one ? 1 : 0;
        hit2 += two ? 1 : 0;
        animator->resetTrigger(engine::Name(AnimParams::Hit1));
        animator->resetTrigger(engine::Name(AnimParams::Hit2));
        health->AddHealth(1);
        world.advance(0.5);
    }
    EXPECT_GT(hit1, 5);
    EXPECT_GT(hit2, 5);
}

}  // namespace
}  // namespace game::combat_test
