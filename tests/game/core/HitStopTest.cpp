// Hit-stop between two enemies built as their template builds them: both sides freeze for the record's
// frames (landed or blocked), the rest of their timings count from the freeze's end, a blow that lands on
// two targets holds its attacker once, and a knock-down's launch waits for the freeze.
#include "game/core/HitStop.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Reflection.h"
#include "engine/animation/Animator.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyActions.h"
#include "game/enemy/EnemyFixture.h"

namespace game {
namespace {

using engine::Vec3;

// EnemyActions driven the way EnemyAI drives it, with no decisions of its own.
class StillEnemy : public EnemyActions {
public:
    void onStart() override { OnStart(); }
    void onFixedStep() override { OnFixedUpdate(); }
    void onLateUpdate() override { OnLateUpdate(); }
};

KNOCKABOUT_REFLECT(StillEnemy, EnemyActions) {}

class HitStopTest : public enemy_fixture::EnemyFixture {
protected:
    /// An attacker at x = 1 with one 0.5 s punch, and targets at x = 0 and, when asked, x = 0.2.
    void build(int frames, int blockedFrames) {
        attacker = &enemy<StillEnemy>(Vec3(1.0f, 0.0f, 0.0f), "Attacker");
        punch = std::make_shared<DamageObject>(1, nullptr);
        punch->animTrigger = "Punch1";
        punch->duration = 0.5f;
        punch->hitStopFrames = frames;
        punch->blockedHitStopFrames = blockedFrames;
        attacker->AttackList = {punch};
        target = &enemy<StillEnemy>(Vec3(0.0f), "Target");
        second = &enemy<StillEnemy>(Vec3(0.0f, 0.0f, 1.0f), "Second");
        for (StillEnemy* e : {target, second}) {
            e->hitRecoveryTime = 0.4f;
            e->entity().get<HealthSystem>()->MaxHp = 20;
            e->entity().get<HealthSystem>()->CurrentHp = 20;
        }
        world_.step(5);
        attacker->ATTACK();
    }
    /// Frames until `e` leaves its state, at most 100.
    int framesInState(const EnemyActions& e) {
        const UNITSTATE from = e.enemyState;
        for (int i = 1; i <= 100; ++i) {
            world_.step();
            if (e.enemyState != from) return i;
        }
        return 101;
    }
    [[nodiscard]] static float speedOf(const EnemyActions& e) { return animatorOf(e).speed; }

    StillEnemy* attacker = nullptr;
    StillEnemy* target = nullptr;
    StillEnemy* second = nullptr;
    DamageObjectPtr punch;
};

TEST_F(HitStopTest, BothSidesFreezeAndTheirTimingsCountFromTheEnd) {
    struct Case {
        const char* name;
        int frames;
        bool blocked;
        bool twoTargets;
        int frozenSteps;  // 0.02 s steps the freeze lasts
    };
    buildLevel();
    for (const Case& c : {Case{"off", 0, false, false, 0}, Case{"heavy", 6, false, false, 5},
                          Case{"knock-down", 10, false, true, 9}, Case{"blocked", 6, true, false, 2}}) {
        SCOPED_TRACE(c.name);
        build(c.frames, 2);
        target->defendChance = c.blocked ? 100.0f : 0.0f;
        target->Hit(punch);
        if (c.twoTargets) second->Hit(punch);
        ASSERT_EQ(target->enemyState, c.blocked ? UNITSTATE::DEFEND : UNITSTATE::HIT);
        const float frozen = c.frozenSteps > 0 ? 0.0f : 1.0f;
        EXPECT_EQ(speedOf(*attacker), frozen);
        EXPECT_EQ(speedOf(*target), frozen);
        if (c.frozenSteps > 0) {
            world_.step(c.frozenSteps - 1);
            EXPECT_EQ(speedOf(*target), 0.0f) << "still held";
            world_.step();
        }
        EXPECT_EQ(speedOf(*attacker), 1.0f);
        EXPECT_EQ(speedOf(*target), 1.0f);
        if (!c.blocked) {
            EXPECT_NEAR(framesInState(*target), 20, 1) << "hit recovery 0.4 s after the freeze";
            EXPECT_NEAR(framesInState(*attacker), 5, 1) << "the attack's 0.5 s, moved on once";
        }
        for (auto* e : {attacker, target, second}) world_.scene().destroy(e->entity());
        world_.step();
    }
}

TEST_F(HitStopTest, AKnockDownLaunchesOnlyOnceTheFreezeEnds) {
    buildLevel();
    build(10, 2);
    punch->knockDown = true;
    target->Hit(punch);
    ASSERT_EQ(target->enemyState, UNITSTATE::KNOCKDOWN);
    world_.step(8);
    EXPECT_NEAR(target->transform().position().y, 0.0f, 0.01f) << "held on the ground";
    world_.step(10);
    EXPECT_GT(target->transform().position().y, 0.1f) << "thrown once the freeze is over";
}

}  // namespace
}  // namespace game
