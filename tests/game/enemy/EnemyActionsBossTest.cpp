// EnemyActions, a boss's rules: knock-down blows leave him standing above his threshold and floor him
// below it; his poise shrugs off a few light blows in a window; at half health he calls his helpers in from
// either side, and they fall with him; the charge winds up in place, runs along x hitting each body it meets
// once, and ends after its distance or at a wall; the decision to charge waits for its interval and a target
// standing in line and in range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EnemyFixture.h"
#include "engine/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/UnitState.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyActions.h"

namespace game {
namespace {

using enemy_fixture::DrivenEnemy;
using enemy_fixture::HitRecorder;
using engine::Entity;
using engine::Vec3;

// Record shared by the charge tests. Its 3 s duration is much longer than the run plus recovery
// they measure (about 1 s), so a charge that waited for the duration would fail the timing checks.
// The inflictor is left null for the enemy to deal with.
DamageObjectPtr chargeRecord() {
    auto d = std::make_shared<DamageObject>(3, nullptr);
    d->animTrigger = "Punch1";
    d->duration = 3.0f;
    d->CollSize = 1.2f;
    d->collDistance = 0.5f;
    d->collHeight = 1.0f;
    d->knockDown = true;
    return d;
}

class EnemyActionsBossTest : public enemy_fixture::EnemyFixture {
protected:
    /// A body on the player's layer that takes hits and can be pushed.
    HitRecorder& bystander(const Vec3& feet) {
        // The Player layer makes this body a target for the enemy's hit check. Its rotation is
        // frozen so that a push slides it along instead of tipping it over.
        Entity& e = world_.entity("Bystander");
        e.setLayer(engine::Layers::byName(LayerNames::Player));
        e.transform().setPosition(feet);
        e.add<engine::RigidBody>().setFreezeRotation(true);
        auto& capsule = e.add<engine::CapsuleCollider>();
        // With a height of 2, a centre at y = 1 puts the capsule's lower end at the entity's
        // origin, so `feet` really is where it stands.
        capsule.setCenter(Vec3(0.0f, 1.0f, 0.0f));
        capsule.setHeight(2.0f);
        return e.add<HitRecorder>();
    }
    // Sets up a charge without starting it. The speed and recovery fixed here are the 8 and 0.4
    // that the timing checks use in their sums, so change them together.
    DrivenEnemy& charger(const Vec3& feet, float distance) {
        DrivenEnemy& e = enemy<DrivenEnemy>(feet);
        e.ChargeAttack = chargeRecord();
        e.chargeSpeed = 8.0f;
        e.chargeDistance = distance;
        e.chargeRecoveryTime = 0.4f;
        return e;
    }
    /// Steps until the enemy leaves ATTACK (or `limit` frames); the frames stepped.
    int runOut(const EnemyActions& e, int limit = 300) {
        // Gives 0 if the enemy isn't attacking at the call, and `limit` if he never stops. The
        // count alone can't tell a stuck attack from a long one, so callers check the state
        // afterwards too.
        int frames = 0;
        while (e.enemyState == UNITSTATE::ATTACK && frames < limit) {
            world_.step();
            ++frames;
        }
        return frames;
    }
};

// The health left after the blow decides, and the limit itself counts as low enough: 12 - 2 = 10
// of 20 is exactly 0.5 and floors him, while 13 - 2 = 11 is 0.55 and doesn't. With the default of
// 1.0, even 18 of 20 lies under the limit.
TEST_F(EnemyActionsBossTest, KnockDownBlowsLeaveHimStandingUntilHisHitPointsFallToTheThreshold) {
    struct Case {
        const char* what;
        float threshold;
        int hpBefore;
        bool floored;
    };
    // 20 hit points, blows of 2.
    const Case cases[] = {{"the default always goes down", 1.0f, 20, true},
                          {"at 90% after the blow he stands", 0.5f, 20, false},
                          {"at 55% he still stands", 0.5f, 13, false},
                          {"at exactly half he goes down", 0.5f, 12, true},
                          {"below half he goes down", 0.5f, 8, true}};
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(-2.0f, 0.0f, 0.0f));
        auto& health = *e.entity().get<HealthSystem>();
        health.MaxHp = 20;
        health.CurrentHp = c.hpBefore;
        e.knockDownBelowHealth = c.threshold;
        world_.step();
        auto d = std::make_shared<DamageObject>(2, &attacker);
        d->knockDown = true;
        e.Hit(d);
        EXPECT_EQ(health.CurrentHp, c.hpBefore - 2) << "the blow hurts either way";
        EXPECT_EQ(e.enemyState, c.floored ? UNITSTATE::KNOCKDOWN : UNITSTATE::HIT);
        // Asked after the blow, so it must agree with the health just reached. In the 12-point
        // case he stood at 60% before the blow and at 50% now, and no longer resists.
        EXPECT_EQ(e.resistsKnockDown(), !c.floored);
        // The next case puts a new enemy on the same spot, so this one is removed and a frame
        // stepped before the loop goes on.
        e.entity().scene().destroy(e.entity());
        world_.step();
    }
}

TEST_F(EnemyActionsBossTest, PoiseShrugsOffItsCountOfLightBlowsInAWindowAndTheNextStaggers) {
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(-0.5f, 0.0f, 0.0f));
    auto& health = *e.entity().get<HealthSystem>();
    health.MaxHp = 40;
    health.CurrentHp = 40;
    // Nine blows of 1 leave 31 of 40, about 78%, so he stays above this limit throughout. That is
    // why the knock-down blow below staggers him and doesn't floor him.
    e.knockDownBelowHealth = 0.5f;
    e.poiseWindow = 1.0f;
    auto swing = std::make_shared<DamageObject>(2, nullptr);
    swing->animTrigger = "Punch1";
    // Long enough that the swing can't run out by itself while the blows land, so leaving ATTACK
    // has to come from a stagger.
    swing->duration = 3.0f;
    e.AttackList = {swing};
    world_.step();
    const auto blow = [&](bool knockDown) {
        auto d = std::make_shared<DamageObject>(1, &attacker);
        d->knockDown = knockDown;
        d->hitStopFrames = 3;
        e.Hit(d);
        return e.enemyState;
    };
    // An ASSERT inside a lambda returns from the lambda alone. If he isn't idle after 100 frames
    // the failure is recorded, but the test carries on with the next blow.
    const auto readyAgain = [&] {
        for (int i = 0; i < 100 && e.enemyState != UNITSTATE::IDLE; ++i) world_.step();
        ASSERT_EQ(e.enemyState, UNITSTATE::IDLE);
    };

    EXPECT_EQ(blow(false), UNITSTATE::HIT) << "without poise every blow staggers";
    readyAgain();

    e.poiseHits = 2;
    // No frame passes between the three blows that follow, so they share one window: with a poise
    // of 2, the first two are absorbed and the third gets through.
    e.ATTACK();
    EXPECT_EQ(blow(false), UNITSTATE::ATTACK) << "the first light blow leaves his swing going";
    EXPECT_TRUE(e.animator->isFrozen()) << "the hit-stop still plays";
    EXPECT_EQ(blow(false), UNITSTATE::ATTACK);
    EXPECT_EQ(e.lastAttack, swing);
    EXPECT_EQ(blow(false), UNITSTATE::HIT) << "one past his poise staggers";
    EXPECT_EQ(health.CurrentHp, 36) << "every blow hurts";
    readyAgain();

    // The stagger cleared the count, so this blow is the first of a new one. One more light blow
    // would still be absorbed, which shows that the knock-down blow gets through by its kind and
    // not by the count.
    EXPECT_EQ(blow(false), UNITSTATE::IDLE) << "the count started again";
    EXPECT_EQ(blow(true), UNITSTATE::HIT) << "a knock-down blow staggers him, poise or not";
    readyAgain();

    // Just over the 1 s poiseWindow. Two more blows are then absorbed before the third staggers
    // him, as at the start.
    world_.advance(1.1);
    EXPECT_EQ(blow(false), UNITSTATE::IDLE) << "the window has closed: a fresh count";
    EXPECT_EQ(blow(false), UNITSTATE::IDLE);
    EXPECT_EQ(blow(false), UNITSTATE::HIT);
}

TEST_F(EnemyActionsBossTest, AtHalfHealthHeCallsHisHelpersOnceFromEitherSideAndTheyFallWithHim) {
    // The file name is what helperTemplate refers to. The helper has nothing but a HealthSystem,
    // so it doesn't walk, and its position 30 frames later is still where it was placed.
    assets_.write(
        "Resources/Helper.json",
        R"({"name": "Helper", "components": [{"type": "HealthSystem", "MaxHp": 5, "CurrentHp": 5}]})");
    buildLevel();
    Entity& attacker = player(Vec3(-3.0f, 0.0f, 0.0f));
    EnemyAI& e = enemy<EnemyAI>(Vec3(-1.0f, 0.0f, 0.0f));
    e.target = &attacker;
    auto& health = *e.entity().get<HealthSystem>();
    health.MaxHp = 20;
    health.CurrentHp = 20;
    e.helperTemplate = "Helper";
    e.helperCount = 2;
    e.helperEntryDistance = 6.0f;
    world_.step();
    // Health goes 20, 11, 10, 9, 0 over the four blows. The 30 frames after each give the helpers
    // time to appear before the list is read.
    const auto blow = [&](int damage) {
        e.Hit(std::make_shared<DamageObject>(damage, &attacker));
        world_.step(30);
    };

    blow(9);
    EXPECT_TRUE(e.helpers().empty()) << "at 11 of 20 he fights alone";
    blow(1);
    ASSERT_EQ(e.helpers().size(), 2u) << "at half he calls them";
    const float a = e.helpers()[0]->transform().position().x;
    const float b = e.helpers()[1]->transform().position().x;
    // The target stands at x = -3, so the open side gives 3. The same 6 m the other way would be x
    // = -9, where the wall cuts it short. Taking max and min keeps the test free of the order in
    // which the helpers are listed.
    EXPECT_NEAR(std::max(a, b), -3.0f + 6.0f, 0.01f) << "the open side: the full distance from the target";
    EXPECT_GT(std::min(a, b), enemy_fixture::kWallFace) << "the walled side: this side of the wall";
    EXPECT_LT(std::min(a, b), enemy_fixture::kWallFace + 1.0f) << "but as far out as there is room";
    blow(1);
    EXPECT_EQ(e.helpers().size(), 2u) << "called once";

    // One helper is down to 3 points and the other still has 5, so both reaching 0 shows that they
    // fall whatever health they have left.
    e.helpers()[0]->get<HealthSystem>()->SubstractHealth(2);
    blow(9);
    ASSERT_TRUE(e.isDead);
    for (const auto& helper : e.helpers())
        EXPECT_EQ(helper->get<HealthSystem>()->CurrentHp, 0) << "his helpers fall with him";
}

TEST_F(EnemyActionsBossTest, AMissingHelperTemplateIsReportedAndHeFightsOnAlone) {
    buildLevel();
    Entity& attacker = player(Vec3(-2.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.helperTemplate = "NoSuchHelper";
    e.helperCount = 2;
    world_.step();
    engine::LogCapture log;
    // Takes him below half whatever his starting health, since integer division rounds down and 1
    // is added: 20 points give a blow of 11 and leave 9. The log capture starts just before, so
    // the count covers this blow alone.
    e.Hit(std::make_shared<DamageObject>(e.entity().get<HealthSystem>()->CurrentHp / 2 + 1, &attacker));
    EXPECT_EQ(log.count("helperTemplate \"NoSuchHelper\""), 1);
    EXPECT_TRUE(e.helpers().empty());
    EXPECT_EQ(e.enemyState, UNITSTATE::HIT);
}

TEST_F(EnemyActionsBossTest, AChargeWindsUpInPlaceThenRunsAlongXHittingEachBodyOnceToItsDistance) {
    buildLevel();
    player(Vec3(-6.0f, 0.0f, 2.8f));  // ahead along x, out of the run's line
    HitRecorder& inLine = bystander(Vec3(-0.5f, 0.0f, 0.0f));
    DrivenEnemy& e = charger(Vec3(2.0f, 0.0f, 0.0f), 5.0f);
    world_.step();
    // Charge is called directly, without asking canChargeNow, so neither the interval nor the
    // player's 2.8 m offset in depth holds it back. The player just gives the direction.
    e.Charge();
    EXPECT_EQ(e.enemyState, UNITSTATE::ATTACK);
    EXPECT_TRUE(e.chargeComing());
    EXPECT_LT(static_cast<float>(e.currentDirection), 0.0f) << "faces the target";
    world_.step(20);
    EXPECT_NEAR(e.transform().position().x, 2.0f, 0.02f) << "the wind-up stands still";
    EXPECT_TRUE(inLine.hits.empty());

    e.CheckForHit();  // the clip's hit check ends the wind-up
    world_.step(3);
    EXPECT_NEAR(e.rb->velocity().x, -8.0f, 0.5f) << "at the charge's speed";
    // The 3 frames stepped for the speed check belong to the run and are added back. The expected
    // total is 5 / 8 + 0.4 = 1.025 s, counted from the hit check and not from the wind-up.
    const int frames = runOut(e) + 3;
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE) << "ready after the run and its recovery";
    ASSERT_EQ(inLine.hits.size(), 1u) << "hit once, however long it was in the way";
    EXPECT_EQ(inLine.hits[0], e.ChargeAttack);
    EXPECT_NEAR(e.transform().position().x, 2.0f - 5.0f, 0.5f) << "ran its distance along x";
    EXPECT_NEAR(e.transform().position().z, 0.0f, 0.05f) << "in its own line";
    EXPECT_NEAR(frames * world_.frameSeconds(), 5.0 / 8.0 + 0.4, 0.1) << "the run, then the recovery";
}

TEST_F(EnemyActionsBossTest, AChargeEndsAtAWallShortOfItsDistance) {
    buildLevel();
    player(Vec3(-7.0f, 0.0f, 2.8f));
    // A full run would end at x = -3.5 - 9 = -12.5, well past the wall.
    DrivenEnemy& e = charger(Vec3(-3.5f, 0.0f, 0.0f), 9.0f);
    world_.step();
    e.Charge();
    e.CheckForHit();
    const int frames = runOut(e);
    EXPECT_GT(e.transform().position().x, enemy_fixture::kWallFace);
    EXPECT_LT(e.transform().position().x, enemy_fixture::kWallFace + 1.0f) << "it got to the wall";
    // The frames run until he leaves ATTACK, so any recovery after the wall is included. Even so,
    // the total must stay under 9 / 8 = 1.125 s, the time the full distance alone would take.
    EXPECT_LT(frames * world_.frameSeconds(), 9.0 / 8.0) << "the wall ended the run early";
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
}

TEST_F(EnemyActionsBossTest, AChargeComesOnlyInLineWithinRangeAndAfterItsInterval) {
    struct Case {
        const char* what;
        Vec3 target;
        bool charges;
    };
    // From x = 0: at least 3 m and at most 8 m along x, under half of hitZRange (1 m) off in depth.
    const Case cases[] = {{"too close", Vec3(-2.0f, 0.0f, 0.0f), false},
                          {"in line and in range", Vec3(-5.0f, 0.0f, 0.3f), true},
                          {"behind him too", Vec3(5.0f, 0.0f, -0.3f), true},
                          {"out of line", Vec3(-5.0f, 0.0f, 1.5f), false},
                          {"beyond the run", Vec3(-9.5f, 0.0f, 0.0f), false}};
    buildLevel();
    Entity& target = player(Vec3(-5.0f, 0.0f, 0.0f));
    DrivenEnemy& e = charger(Vec3(0.0f), 8.0f);
    e.target = &target;
    e.chargeInterval = 2.0f;
    e.attackInterval = 0.5f;
    world_.step();
    EXPECT_FALSE(e.canChargeNow()) << "not before the interval from his appearance";
    world_.advance(2.1);
    // The loop asks without charging, so the interval that has just passed stays over for each
    // case. No frame is stepped either, which leaves the target's position as the one thing that
    // differs.
    for (const Case& c : cases) {
        target.transform().setPosition(c.target);
        EXPECT_EQ(e.canChargeNow(), c.charges) << c.what;
    }
    target.transform().setPosition(Vec3(-5.0f, 0.0f, 0.0f));
    auto& targetState = target.add<UnitState>();
    for (const UNITSTATE down : {UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP}) {
        targetState.currentState = down;
        EXPECT_FALSE(e.canChargeNow()) << "not at a target who is down: " << static_cast<int>(down);
    }
    targetState.currentState = UNITSTATE::IDLE;
    ASSERT_TRUE(e.canChargeNow());
    e.Charge();
    EXPECT_FALSE(e.canChargeNow()) << "one at a time";
    e.ChargeAttack = nullptr;
    // Ends the running charge, and the 2.1 s after it outlast both intervals. With the target back
    // in line and on its feet, the missing record is the one reason left to refuse.
    e.Ready();
    world_.advance(2.1);
    EXPECT_FALSE(e.canChargeNow()) << "an enemy without a charge never charges";
}

TEST_F(EnemyActionsBossTest, AnEngagingEnemyWithAChargeChargesATargetInLineOnceItsIntervalIsOver) {
    buildLevel();
    Entity& target = player(Vec3(-6.0f, 0.0f, 0.0f));
    EnemyAI& e = enemy<EnemyAI>(Vec3(1.0f, 0.0f, 0.0f));
    e.enableAI = true;
    e.ChargeAttack = chargeRecord();
    // The gap at the start is 7 m, already inside this distance, so it is the interval that holds
    // the charge back and not the range.
    e.chargeDistance = 9.0f;
    e.chargeInterval = 1.0f;
    e.target = &target;
    bool early = false;
    // These 40 frames must fit inside the 1 s interval, and the 0.5 s after them must carry past
    // it. Check both if the frame length or the interval changes.
    for (int i = 0; i < 40; ++i) {
        world_.step();
        early = early || e.chargeComing();
    }
    EXPECT_FALSE(early) << "walks up until the interval is over";
    world_.advance(0.5);
    EXPECT_TRUE(e.chargeComing());
}

}  // namespace
}  // namespace game
