// EnemyActions, combat side: attacks cycling through the list with their own durations or picked at random,
// the hit check, blocking, the plain hit with its slow motion, ground attacks on a lying enemy, and the
// knock-down flight and stand-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/HitFlash.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyActions.h"
#include "game/camera/CamSlowMotionDelay.h"

namespace game {
namespace {

using enemy_fixture::DrivenEnemy;
using enemy_fixture::HitRecorder;
using engine::Entity;
using engine::Vec3;

// Counts the units an event it is subscribed to names (hit taken).
struct UnitListener {
    // Kept in order and with repeats, so comparing the whole vector checks both how often the
    // event came and for whom.
    std::vector<Entity*> units;
    void onUnit(Entity* unit) { units.push_back(unit); }
};

// The box centre lies 0.8 m ahead at a height of 1 m, which reaches a body standing 1 m away. The
// inflictor starts as null because ATTACK fills in the attacking enemy.
DamageObjectPtr attackEntry(const std::string& trigger, float duration) {
    auto d = std::make_shared<DamageObject>(1, nullptr);
    d->animTrigger = trigger;
    d->duration = duration;
    d->CollSize = 1.0f;
    d->collDistance = 0.8f;
    d->collHeight = 1.0f;
    return d;
}

// A plain blow: it can be blocked, doesn't knock down and isn't a ground attack unless the test
// sets those flags. The height is what places the hit effect.
DamageObjectPtr blow(int damage, Entity* inflictor) {
    auto d = std::make_shared<DamageObject>(damage, inflictor);
    d->collHeight = 1.2f;
    return d;
}

class EnemyActionsCombatTest : public enemy_fixture::EnemyFixture {
protected:
    [[nodiscard]] int framesFor(double seconds) const {
        // Adding 0.5 rounds to the nearest frame. Without it, a quotient that comes out as 14.999
        // instead of 15 would be cut to 14.
        return static_cast<int>(seconds / world_.frameSeconds() + 0.5);
    }
    [[nodiscard]] static int hp(const EnemyActions& e) { return e.entity().get<HealthSystem>()->CurrentHp; }
    // Steps until the enemy's state changes or `limit` frames pass; returns the frames stepped.
    int framesUntilStateChanges(const EnemyActions& e, int limit) {
        // The state at the call is the one to leave, so any other state ends the wait, not just
        // the expected one. Callers check which state it became.
        const UNITSTATE from = e.enemyState;
        for (int i = 1; i <= limit; ++i) {
            world_.step();
            if (e.enemyState != from) return i;
        }
        // One more than the limit, so a state that didn't change can't be mistaken for one that
        // changed on the last frame.
        return limit + 1;
    }
};

TEST_F(EnemyActionsCombatTest, AttacksCycleThroughTheListEachWithItsOwnDuration) {
    buildLevel();
    auto& front = player(Vec3(1.0f, 0.0f, 0.0f)).add<HitRecorder>();
    Entity& behind = world_.entity("Behind");
    behind.setLayer(engine::Layers::byName(LayerNames::Player));
    // The same distance as the player but on the other side, so a box placed without regard to the
    // facing, or on the wrong side, would show up in `back`.
    behind.transform().setPosition(Vec3(-1.0f, 0.0f, 0.0f));
    behind.add<engine::CapsuleCollider>().setCenter(Vec3(0.0f, 1.0f, 0.0f));
    auto& back = behind.add<HitRecorder>();
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.AttackList = {attackEntry("Punch1", 0.3f), attackEntry("Punch2", 0.5f), attackEntry("Kick", 0.7f)};
    const char* triggers[] = {"Punch1", "Punch2", "Kick"};
    world_.step();
    e.CheckForHit();
    EXPECT_TRUE(front.hits.empty()) << "no attack yet, nothing to check";

    // Four rounds for three entries: n % 3 gives 0, 1, 2, 0, so the last round checks that the
    // list starts over.
    for (int n = 0; n < 4; ++n) {
        const size_t entry = static_cast<size_t>(n % 3);
        e.ATTACK();
        // Asks for all three triggers and not just the expected one, so an attack that set a
        // second trigger would fail too.
        for (size_t t = 0; t < 3; ++t)
            EXPECT_EQ(takeTrigger(e, triggers[t]), t == entry)
                << "attack " << n << " trigger " << triggers[t];
        EXPECT_EQ(e.enemyState, UNITSTATE::ATTACK);
        EXPECT_EQ(e.lastAttack, e.AttackList[entry]);
        EXPECT_EQ(e.lastAttack->inflictor.get(), &e.entity());
        // An exact comparison of times works here because no frame has passed since ATTACK, so the
        // clock still shows the same value.
        EXPECT_EQ(e.lastAttackTime, static_cast<float>(engine::Time::time()));
        // Left is the side of positive x: the player stands at x = 1.
        EXPECT_EQ(e.currentDirection, DIRECTION::Left) << "faces the player";

        e.CheckForHit();
        ASSERT_EQ(front.hits.size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(front.hits.back(), e.AttackList[entry]) << "the entry's own record";
        EXPECT_TRUE(back.hits.empty()) << "the box lies ahead along the facing";

        // The hit check took no frame, so this counts from the attack's start: 0.3, 0.5, 0.7 and
        // again 0.3 s for the four rounds.
        const int frames = framesUntilStateChanges(e, 100);
        EXPECT_NEAR(frames, framesFor(e.AttackList[entry]->duration), 1) << "attack " << n;
        EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
        EXPECT_TRUE(takeTrigger(e, AnimParams::Idle));
    }
}

TEST_F(EnemyActionsCombatTest, AnEnemyThatHitsEnemiesNeverHitsItself) {
    buildLevel();
    player(Vec3(1.0f, 0.0f, 0.0f));  // in the box too, with nothing to take the hit
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.canHitEnemies = true;
    e.AttackList = {attackEntry("Punch1", 0.3f)};
    // Stands between the attacker and the player, so turning to face the player also brings this
    // enemy into the box.
    DrivenEnemy& other = enemy<DrivenEnemy>(Vec3(0.6f, 0.0f, 0.0f), "Other");
    world_.step();
    e.ATTACK();
    e.CheckForHit();
    EXPECT_EQ(hp(other), 19);
    EXPECT_EQ(hp(e), 20) << "its own body lies in the box as well";
}

TEST_F(EnemyActionsCombatTest, RandomAttacksPickEveryEntryOfTheList) {
    player(Vec3(1.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.AttackList = {attackEntry("Punch1", 0.3f), attackEntry("Punch2", 0.3f), attackEntry("Kick", 0.3f)};
    e.PickRandomAttack = true;
    world_.step();
    // A fixed seed makes the 60 picks the same on each run. It is set after the first step, so
    // random numbers drawn during setup can't shift the sequence.
    engine::Random::seed(7);
    const char* triggers[] = {"Punch1", "Punch2", "Kick"};
    int picked[3] = {0, 0, 0};
    bool inListOrder = true;
    for (int n = 0; n < 60; ++n) {
        // No frames pass in this loop, so each call comes while the last attack is still going.
        // ATTACK itself doesn't wait for that one to end.
        e.ATTACK();
        // These two stop the test at once, because the counter is used as an index into the arrays
        // just below.
        ASSERT_GE(e.AttackCounter, 0);
        ASSERT_LT(e.AttackCounter, 3);
        const size_t entry = static_cast<size_t>(e.AttackCounter);
        EXPECT_EQ(e.lastAttack, e.AttackList[entry]) << "the counter names the entry played";
        EXPECT_TRUE(takeTrigger(e, triggers[entry])) << "attack " << n;
        ++picked[entry];
        // Stays true only if all 60 picks follow 0, 1, 2, 0 and so on, which is what plain cycling
        // would give. The counts alone couldn't tell the two apart, as cycling gives 20 each.
        inListOrder = inListOrder && entry == static_cast<size_t>(n % 3);
    }
    for (const int count : picked) EXPECT_GT(count, 8) << "each entry comes up about a third of the time";
    EXPECT_FALSE(inListOrder);
}

TEST_F(EnemyActionsCombatTest, AnEmptyAttackListIsLoggedAndStartsNothing) {
    player(Vec3(1.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    world_.step();
    e.ATTACK();
    // The second call shows that the first left nothing half started. The log check looks for the
    // message at least once and doesn't mind how often it came.
    e.ATTACK();
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
    EXPECT_TRUE(world_.log().contains("EnemyActions on 'Enemy' has no attacks in its AttackList."));
}

TEST_F(EnemyActionsCombatTest, DefendChanceDecidesBlocksInDefendableStates) {
    struct Case {
        const char* name;
        float chance;
        UNITSTATE state;
        bool override;
        bool blocks;
    };
    // Chances of 0 and 100 leave nothing to luck, so the test needs no random seed.
    const Case cases[] = {{"chance 0 never blocks", 0.0f, UNITSTATE::IDLE, false, false},
                          {"chance 100 blocks when idle", 100.0f, UNITSTATE::IDLE, false, true},
                          {"chance 100 blocks when walking", 100.0f, UNITSTATE::WALK, false, true},
                          {"an unblockable hit lands", 100.0f, UNITSTATE::IDLE, true, false},
                          {"no block while reeling", 100.0f, UNITSTATE::HIT, false, false}};
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.0f));
    UnitListener announced;
    // The event belongs to the class, so one subscription hears the new enemy of each case.
    // `announced` is declared before the handle and therefore outlives it.
    const auto listening = EnemyActions::OnHitTaken.subscribe(&announced, &UnitListener::onUnit);
    for (const Case& c : cases) {
        announced.units.clear();
        DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
        e.defendChance = c.chance;
        world_.step();
        e.enemyState = c.state;
        auto d = blow(2, &attacker);
        d->DefenceOverride = c.override;
        for (int i = 0; i < 5; ++i) {
            // A blow that lands leaves him in HIT, where he can't block, so the state is put back
            // for each of the five to meet the case's own. A block leaves DEFEND in place, and the
            // later blows must be blocked from there too.
            if (e.enemyState == UNITSTATE::HIT) e.enemyState = c.state;
            e.Hit(d);
        }
        EXPECT_EQ(announced.units, std::vector<Entity*>(5, &e.entity())) << c.name << ": blocked or not";
        if (c.blocks) {
            EXPECT_EQ(e.enemyState, UNITSTATE::DEFEND) << c.name;
            EXPECT_TRUE(takeTrigger(e, AnimParams::Defend)) << c.name;
            EXPECT_EQ(hp(e), 20) << c.name;
            world_.advance(1.0);
            EXPECT_EQ(e.enemyState, UNITSTATE::DEFEND) << c.name << ": the animation's end makes it ready";
        } else {
            EXPECT_EQ(e.enemyState, UNITSTATE::HIT) << c.name;
            // Five blows of 2 from 20 points. A single blocked one would leave 12.
            EXPECT_EQ(hp(e), 10) << c.name;
        }
        e.entity().scene().destroy(e.entity());
        world_.step();
    }
}

TEST_F(EnemyActionsCombatTest, APlainHitTurnsPushesAwayShowsTheEffectAndRecovers) {
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.5f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    world_.step();
    // Turned away from the attacker first, so the turn checked below has to come from the hit.
    e.TurnToDir(DIRECTION::Right);
    e.Hit(blow(3, &attacker));
    EXPECT_EQ(e.enemyState, UNITSTATE::HIT);
    EXPECT_EQ(hp(e), 17);
    // On two bools != means exactly one is true: no trigger fails, and so do both.
    EXPECT_TRUE(takeTrigger(e, AnimParams::Hit1) != takeTrigger(e, AnimParams::Hit2)) << "one of the two";
    // Facing positive x puts the transform's forward on positive z. The value of 1 also shows that
    // the attacker's 0.5 m offset in depth doesn't skew the turn.
    EXPECT_NEAR(e.transform().forward().z, 1.0f, 1e-5f) << "turned at once to the attacker";
    EXPECT_EQ(e.currentDirection, DIRECTION::Left);
    EXPECT_EQ(e.lastAttackTime, static_cast<float>(engine::Time::time()));
    Entity* effect = world_.scene().findByName("HitEffect");
    ASSERT_NE(effect, nullptr);
    const Vec3 at = effect->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    // The height is 0 + 1.2, while x and z are the enemy's own and not the attacker's, who stands
    // at (1, 0, 0.5).
    EXPECT_NEAR(at.y, 1.2f, 1e-4f) << "the attacker's y + the attack's height";
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);

    // A few frames let the push show in the body's speed. They are part of the recovery, so they
    // are added back to the count below.
    world_.step(3);
    EXPECT_LT(e.rb->velocity().x, -1.0f) << "pushed away from the attacker";
    const int frames = framesUntilStateChanges(e, 100) + 3;
    EXPECT_NEAR(frames, framesFor(e.hitRecoveryTime), 1);
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
}

// Slow motion lasts 0.2 s of real time; the attack record asks for it (the last hit of a combo does).
TEST_F(EnemyActionsCombatTest, AHitThatAsksForSlowMotionSlowsTimeBriefly) {
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.0f));
    Entity& camera = world_.entity("Camera");
    camera.setTag("MainCamera");
    camera.add<engine::Camera>();
    // The slow motion runs through this component on the main camera, which is built once and
    // serves both rounds.
    camera.add<CamSlowMotionDelay>();
    for (const bool slowMotion : {false, true}) {
        SCOPED_TRACE(slowMotion ? "slow motion" : "plain");
        DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
        world_.step();
        auto d = blow(1, &attacker);
        d->slowMotionEffect = slowMotion;
        e.Hit(d);
        // Halfway through the 0.2 s of slow motion; the next 0.2 s bring the total to 0.3 s, past
        // its end. The time scale is global, so ending at 1 also keeps the next round from
        // starting slowed.
        world_.advance(0.1);
        EXPECT_EQ(engine::Time::timeScale() < 1.0f, slowMotion);
        world_.advance(0.2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "back to normal speed";
        world_.scene().destroy(e.entity());
        world_.step();
    }
}

TEST_F(EnemyActionsCombatTest, OnlyGroundAttacksReachALyingEnemyAndOnlyOnce) {
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.KnockdownTimeout = 0.5f;
    e.standUpTime = 0.3f;
    world_.step();
    // Set by hand to skip the flight, so the timing below starts from the ground hit alone.
    e.enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    e.Hit(blow(2, &attacker));
    EXPECT_EQ(e.enemyState, UNITSTATE::KNOCKDOWNGROUNDED) << "a standing-height hit passes over";
    EXPECT_EQ(hp(e), 20);

    auto ground = blow(2, &attacker);
    ground->isGroundAttack = true;
    e.Hit(ground);
    EXPECT_EQ(e.enemyState, UNITSTATE::GROUNDHIT);
    EXPECT_EQ(hp(e), 18);
    EXPECT_TRUE(takeTrigger(e, AnimParams::GroundHit));
    e.Hit(ground);
    EXPECT_EQ(hp(e), 18) << "GROUNDHIT is out of reach until ready";

    // He stays in GROUNDHIT through both the 0.5 s lying and the 0.3 s getting up, so the first
    // change seen is straight to IDLE. After a knock-down he passes through STANDUP instead.
    EXPECT_NEAR(framesUntilStateChanges(e, 100), framesFor(0.5 + 0.3), 1);
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
    EXPECT_TRUE(takeTrigger(e, AnimParams::StandUp));
}

TEST_F(EnemyActionsCombatTest, AKnockDownFliesBackLandsSlidesLiesAndStandsUp) {
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.KnockdownTimeout = 0.6f;
    world_.step();
    auto d = blow(1, &attacker);
    d->knockDown = true;
    e.Hit(d);
    EXPECT_EQ(e.enemyState, UNITSTATE::KNOCKDOWN);
    world_.step();
    EXPECT_TRUE(takeTrigger(e, AnimParams::KnockDown_Up));
    EXPECT_EQ(e.currentDirection, DIRECTION::Left) << "faces the attacker";

    float top = 0.0f;
    int frame = 0;
    bool sawDown = false;
    while (e.enemyState == UNITSTATE::KNOCKDOWN && frame < 200) {
        world_.step();
        ++frame;
        top = std::max(top, e.transform().position().y);
        // This reads what earlier frames recorded, before the line below takes this frame's
        // trigger. A KnockDown_Down seen during the rise is therefore reported on the next rising
        // frame.
        if (e.rb->velocity().y > 0.0f) {
            EXPECT_FALSE(sawDown) << "KnockDown_Down comes after the top";
        }
        sawDown = sawDown || takeTrigger(e, AnimParams::KnockDown_Down);
        // Checked well above the floor, where nothing but the throw should act along x. The speed
        // is negative because the attacker stands at positive x.
        if (e.transform().position().y > 0.5f) {
            EXPECT_NEAR(e.rb->velocity().x, -e.KnockbackForce, 1e-3f) << "flies straight back";
        }
    }
    ASSERT_EQ(e.enemyState, UNITSTATE::KNOCKDOWNGROUNDED);
    EXPECT_TRUE(sawDown);
    EXPECT_TRUE(takeTrigger(e, AnimParams::KnockDown_End));
    // The launch speed holds while the ground probe (0.3 m below the feet) still touches: the top is
    // near 0.3 + 5^2 / (2 g).
    EXPECT_NEAR(top, 0.3f + 25.0f / (2.0f * 9.81f), 0.15f);
    EXPECT_NEAR(frame * world_.frameSeconds(), 2.0 * 5.0 / 9.81, 0.15) << "time in the air";
    EXPECT_LT(e.transform().position().x, -3.0f) << "flew away from the attacker";

    // Half a second of slide, then KnockdownTimeout lying, then standing up for standUpTime.
    const int lying = framesUntilStateChanges(e, 200);
    // Read on the frame he starts to stand up, so he must have stopped sliding by then.
    EXPECT_NEAR(e.rb->velocity().x, 0.0f, 1e-3f) << "the slide came to rest";
    // Slide and lying together make 1.1 s. The margin is 2 frames as there are two waits in a row,
    // each of which can end a frame off.
    EXPECT_NEAR(lying, framesFor(0.5 + 0.6), 2);
    EXPECT_EQ(e.enemyState, UNITSTATE::STANDUP);
    EXPECT_TRUE(takeTrigger(e, AnimParams::StandUp));
    EXPECT_NEAR(framesUntilStateChanges(e, 200), framesFor(e.standUpTime), 1);
    EXPECT_EQ(e.enemyState, UNITSTATE::IDLE);
}

TEST_F(EnemyActionsCombatTest, AHitOnAnEnemyKeepingItsDistanceMakesItEngage) {
    buildLevel();
    Entity& attacker = player(Vec3(1.0f, 0.0f, 0.0f));
    EnemyAI& e = enemy<EnemyAI>(Vec3(0.0f));
    world_.step();
    e.enemyTactic = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
    // No frame passes between this and the checks, so the change of tactic comes from Hit itself
    // and not from a later decision.
    e.Hit(blow(1, &attacker));
    EXPECT_EQ(e.enemyState, UNITSTATE::HIT);
    EXPECT_EQ(e.enemyTactic, ENEMYTACTIC::ENGAGE);
}

// The wind-up's tint lasts from the attack's start to its hit check; a hit in between puts the hit flash
// in its place; with no strength there is no tint.
TEST_F(EnemyActionsCombatTest, AnAttacksWindUpTintsTheEnemyUntilItsHitCheck) {
    for (const float strength : {0.5f, 0.0f}) {
        SCOPED_TRACE(strength);
        DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
        // The renderer sits on a child of the animator's entity while HitFlash sits on that entity
        // itself, so the colour checks also show that the flash reaches the renderers below it.
        auto& body = world_.entity("Body", &e.animator->entity()).add<engine::MeshRenderer>();
        // A middle grey leaves room both ways: a red tint lowers the green and a light flash
        // raises it, which is how the two are told apart further down.
        body.color = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
        const engine::Color own = body.color;
        auto& flash = e.animator->entity().add<HitFlash>();
        e.attackTellStrength = strength;
        e.attackTellColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        e.AttackList = {attackEntry("Punch1", 0.5f)};
        world_.step();

        e.ATTACK();
        world_.advance(0.2);
        EXPECT_EQ(flash.flashing(), strength > 0.0f);
        EXPECT_EQ(body.color == own, strength == 0.0f);
        // Takes effect at once: the tint is gone and the colour restored without a frame in
        // between.
        e.CheckForHit();
        EXPECT_FALSE(flash.flashing());
        EXPECT_TRUE(body.color == own);

        // With the 0.2 s before it this makes 0.7 s, longer than the attack's 0.5 s, so the second
        // attack starts from a ready enemy.
        world_.advance(0.5);
        e.ATTACK();
        // The blow has no inflictor, which Hit has to cope with: there is nobody to turn to or be
        // pushed away from.
        e.Hit(blow(1, nullptr));
        world_.step();
        EXPECT_TRUE(flash.flashing()) << "the hit's own flash";
        EXPECT_GT(body.color.g, own.g) << "lightened, not the wind-up's red";
        world_.advance(0.5);
        // With a strength of 0.5 the hit came while the body was tinted red. It must return to its
        // own grey and not to the colour it had when the flash began.
        EXPECT_TRUE(body.color == own);
        world_.scene().destroy(e.entity());
        world_.step();
    }
}

}  // namespace
}  // namespace game
