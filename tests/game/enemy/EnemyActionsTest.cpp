// EnemyActions, locomotion and sensing: start-up, tuning and names, the velocity mailbox, facing, the
// walking bands and depth offset, and the sensors stopping a walk at a wall and at a pit edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/Assets.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "game/enemy/EnemyActions.h"

namespace game {
namespace {

using engine::Vec3;

using enemy_fixture::DrivenEnemy;

// Runs one enemy through a small physics world and checks what the shared movement and sensing
// code does to its fields, rigid body and animator. A test sets tuning fields on a DrivenEnemy,
// steps the world once so that OnStart runs, then calls methods such as WalkTo or Move itself, in
// place of an AI. Those calls leave a velocity request that the next fixed step hands to the body.
// What OnStart reads must therefore be set before the first step, and body motion read after a
// later one.
class EnemyActionsTest : public enemy_fixture::EnemyFixture {
protected:
    // Walks towards `target` for `seconds`, refreshing the distance each frame as the AI does.
    void walkFor(DrivenEnemy& e, engine::Entity& target, double seconds, float proximity = 1.4f) {
        const int frames = static_cast<int>(seconds / world_.frameSeconds());
        for (int i = 0; i < frames; ++i) {
            // WalkTo picks its way from this field, so a stale value would keep the enemy walking
            // after it had arrived. The length includes height, so a fall into the pit counts too.
            e.distance = glm::length(target.transform().position() - e.transform().position());
            e.WalkTo(proximity, 0.0f);
            world_.step();
        }
    }
    [[nodiscard]] static float movementSpeed(const DrivenEnemy& e) {
        return animatorOf(e).getFloat(AnimParams::MovementSpeed);
    }
};

TEST_F(EnemyActionsTest, StartFindsThePlayerAndBuildsTheHitMaskAndDefendableStates) {
    struct Case {
        bool enemies;
        bool destroyables;
        bool defendDuringAttack;
    };
    const int playerLayer = engine::Layers::byName(LayerNames::Player);
    const int enemyLayer = engine::Layers::byName(LayerNames::Enemy);
    const int props = engine::Layers::byName(LayerNames::DestroyableObject);
    engine::Entity& target = player(Vec3(3.0f, 0.0f, 0.0f));
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, false},
                         Case{true, true, true}}) {
        DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
        e.canHitEnemies = c.enemies;
        e.canHitDestroyableObjects = c.destroyables;
        e.canDefendDuringAttack = c.defendDuringAttack;
        // Starts from a full mask, so the checks below prove that OnStart replaces the mask
        // instead of adding layers to it.
        e.HitLayerMask = engine::LayerMask::all();
        world_.step();
        EXPECT_EQ(e.target.get(), &target);
        EXPECT_TRUE(e.HitLayerMask.contains(playerLayer));
        EXPECT_EQ(e.HitLayerMask.contains(enemyLayer), c.enemies);
        EXPECT_EQ(e.HitLayerMask.contains(props), c.destroyables);
        // Counting bits catches a stray layer that the three lookups would miss: the player's
        // layer gives 1 and each flag that is set adds 1.
        EXPECT_EQ(std::popcount(e.HitLayerMask.bits),
                  1 + static_cast<int>(c.enemies) + static_cast<int>(c.destroyables));
        const std::vector<UNITSTATE> base{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};
        std::vector<UNITSTATE> expected = base;
        if (c.defendDuringAttack) expected.push_back(UNITSTATE::ATTACK);
        EXPECT_EQ(e.defendableStates, expected);
    }
}

// Order matters: the first enemy must start while the scene has no player, and the second needs
// its dummy before its own start, with a player present that OnStart could have chosen instead.
TEST_F(EnemyActionsTest, StartKeepsAGivenTargetAndHasNoneWithoutAPlayer) {
    DrivenEnemy& lonely = enemy<DrivenEnemy>(Vec3(0.0f));
    world_.step();
    EXPECT_FALSE(lonely.target);
    player(Vec3(3.0f, 0.0f, 0.0f));
    engine::Entity& dummy = world_.entity("Dummy");
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.target = &dummy;
    world_.step();
    EXPECT_EQ(e.target.get(), &dummy);
}

TEST_F(EnemyActionsTest, ATemplateSetsTheFieldsByTheirDataNames) {
    assets_.write("Resources/EnemyNames.txt", "Galsia\nSignal\n");
    const auto templ = engine::Template::fromText(R"({"name": "Grunt", "components": [{"type": "EnemyActions",
        "walkSpeed": 2.5, "KnockdownTimeout": 1.0, "currentDirection": "Left", "enemyTactic": "STANDSTILL",
        "AttackList": [{"animTrigger": "Punch1", "duration": 0.4, "knockDown": true}],
        "NoMovementStates": ["IDLE", "DEATH"], "CollisionLayer": ["Environment", "LevelWalls"],
        "enemyNamesList": "@EnemyNames", "pickARandomName": true}]})",
                                                  "Resources/Grunt.json");
    ASSERT_NE(templ, nullptr);
    engine::Entity* grunt = world_.scene().spawn(templ.get());
    ASSERT_NE(grunt, nullptr);
    const auto* e = grunt->get<EnemyActions>();
    ASSERT_NE(e, nullptr);
    // KnockdownTimeout and the attack's duration are set in the JSON but not compared below; for
    // them the test relies on this count staying at zero.
    EXPECT_EQ(engine::Log::dataErrorCount(), 0);
    EXPECT_EQ(e->walkSpeed, 2.5f);
    EXPECT_EQ(e->walkBackwardSpeed, 1.2f) << "defaults stay";
    EXPECT_EQ(e->currentDirection, DIRECTION::Left);
    EXPECT_EQ(e->enemyTactic, ENEMYTACTIC::STANDSTILL);
    ASSERT_EQ(e->AttackList.size(), 1u);
    EXPECT_EQ(e->AttackList[0]->animTrigger, "Punch1");
    EXPECT_TRUE(e->AttackList[0]->knockDown);
    EXPECT_EQ(e->NoMovementStates, (std::vector<UNITSTATE>{UNITSTATE::IDLE, UNITSTATE::DEATH}));
    EXPECT_EQ(e->CollisionLayer, engine::LayerMask::of({"Environment", "LevelWalls"}));
    ASSERT_NE(e->enemyNamesList, nullptr);
    EXPECT_EQ(e->enemyNamesList->text, "Galsia\nSignal\n");
}

TEST_F(EnemyActionsTest, RandomNamesComeFromNonEmptyLinesOfTheList) {
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    e.enemyNamesList = std::make_shared<engine::TextAsset>();
    // Holds "Axel" with a carriage return, an empty line and "Blaze". The exact comparison fails
    // if the carriage return is kept, and thirty draws make it likely that an unskipped empty line
    // would show.
    e.enemyNamesList->text = "Axel\r\n\nBlaze\n";
    for (int i = 0; i < 30; ++i) {
        const std::string name = e.GetRandomName();
        EXPECT_TRUE(name == "Axel" || name == "Blaze") << name;
    }
    e.enemyNamesList->text = "\n\r\n\n";
    EXPECT_EQ(e.GetRandomName(), "") << "all lines empty: 100 draws give up";

    // The calls above did not start this enemy, so the step below still runs OnStart, which makes
    // the draw.
    e.pickARandomName = true;
    e.enemyNamesList->text = "Max";
    world_.step();
    EXPECT_EQ(e.enemyName, "Max") << "drawn at start";
}

TEST_F(EnemyActionsTest, NoNamesListLogsAndGivesAnEmptyName) {
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    EXPECT_EQ(e.GetRandomName(), "");
    EXPECT_TRUE(world_.log().contains(
        "no list of names was found, please create 'EnemyNames.txt' that contains a list of enemy names and "
        "put it in the 'Resources' folder."));
}

TEST_F(EnemyActionsTest, RandomValuesSpreadOverTheirFactorRanges) {
    struct Range {
        float EnemyActions::*field;
        float lo;
        float hi;
    };
    const Range ranges[] = {
        {&EnemyActions::walkSpeed, 0.8f, 1.2f},        {&EnemyActions::walkBackwardSpeed, 0.8f, 1.2f},
        {&EnemyActions::attackInterval, 0.7f, 1.5f},   {&EnemyActions::KnockdownTimeout, 0.7f, 1.5f},
        {&EnemyActions::KnockdownUpForce, 0.8f, 1.2f}, {&EnemyActions::KnockbackForce, 0.7f, 1.5f}};
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    std::vector<float> lowest(std::size(ranges), 10.0f);
    std::vector<float> highest(std::size(ranges), 0.0f);
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(static_cast<uint64_t>(seed));
        // SetRandomValues scales the current value, so without this reset the factors would
        // multiply up from round to round. From 10, a result of 11.3 reads as a factor of 1.13.
        for (const Range& r : ranges) e.*r.field = 10.0f;
        e.SetRandomValues();
        for (size_t i = 0; i < std::size(ranges); ++i) {
            const float factor = e.*ranges[i].field / 10.0f;
            EXPECT_GE(factor, ranges[i].lo - 1e-5f) << i;
            EXPECT_LE(factor, ranges[i].hi + 1e-5f) << i;
            lowest[i] = std::min(lowest[i], factor);
            highest[i] = std::max(highest[i], factor);
        }
    }
    // 40 draws cover most of each range: a crowd does not move in step.
    for (size_t i = 0; i < std::size(ranges); ++i)
        EXPECT_GT(highest[i] - lowest[i], 0.6f * (ranges[i].hi - ranges[i].lo)) << i;
}

// Move fills fixedVelocity and raises updateVelocity; OnFixedUpdate passes the velocity to the
// body and lowers the flag. The world is not stepped after the start, so the body keeps the
// velocity set by hand.
TEST_F(EnemyActionsTest, MoveStopsDeadInNoMovementStatesAndOnlyTheLastRequestReachesTheBody) {
    buildLevel();
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    world_.step();
    e.rb->setVelocity(Vec3(1.0f, 2.0f, 3.0f));
    const float fall = engine::Physics::gravity().y * engine::Time::fixedDelta();
    // Both rounds expect the same vertical speed, because Move starts from the body's unchanged
    // velocity and not from its own last request.
    for (UNITSTATE s : {UNITSTATE::IDLE, UNITSTATE::ATTACK}) {
        e.enemyState = s;
        e.Move(Vec3(1.0f, 0.0f, 0.0f), 2.0f);
        EXPECT_EQ(e.fixedVelocity.x, 0.0f);
        EXPECT_EQ(e.fixedVelocity.z, 0.0f);
        EXPECT_NEAR(e.fixedVelocity.y, 2.0f + fall, 1e-5f) << "gravity acts when standing still too";
        EXPECT_TRUE(e.updateVelocity);
    }
    e.enemyState = UNITSTATE::WALK;
    // The direction is multiplied as given, not normalised: 1 and 0.5 at speed 2 give 2 along x
    // and 1 along z, where a unit vector would give about 1.79 and 0.89.
    e.Move(Vec3(1.0f, 0.0f, 0.5f), 2.0f);
    EXPECT_NEAR(e.fixedVelocity.x, 2.0f, 1e-5f);
    EXPECT_NEAR(e.fixedVelocity.y, 2.0f + fall, 1e-5f);
    EXPECT_NEAR(e.fixedVelocity.z, 1.0f, 1e-5f);

    e.Move(Vec3(-1.0f, 0.0f, 0.0f), 1.0f);
    e.OnFixedUpdate();
    EXPECT_NEAR(e.rb->velocity().x, -1.0f, 1e-5f) << "the second request wins";
    EXPECT_FALSE(e.updateVelocity);
    e.rb->setVelocity(Vec3(5.0f, 0.0f, 0.0f));
    e.OnFixedUpdate();
    EXPECT_EQ(e.rb->velocity().x, 5.0f) << "applied once; between requests the body moves freely";
}

// Move is called in each frame although the enemy stands, since it writes the vertical speed as
// well: a zero there would leave it hanging. Sixty frames of 0.02 s give 1.2 s for the 3 m drop.
TEST_F(EnemyActionsTest, AnIdleEnemyPlacedAboveTheGroundFallsOntoIt) {
    buildLevel();
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f, 3.0f, 0.0f));
    e.enemyState = UNITSTATE::IDLE;
    for (int i = 0; i < 60; ++i) {
        e.Move(Vec3(0.0f), 0.0f);
        world_.step();
    }
    EXPECT_NEAR(e.transform().position().y, 0.0f, 0.05f);
}

// The band reaches from proximity minus margin up to proximity. With 3.0 and 1.0 that is 2.0 to
// 3.0, so 2.5 stands, 1.9 backs away and 6.0 walks on. Without a margin nothing is left to stand
// in: 1.4 goes forward and 1.3 retreats.
TEST_F(EnemyActionsTest, WalkToPicksForwardBackOrStillFromItsBand) {
    enum class Way { Forward, Back, Still };
    struct Case {
        const char* name;
        float proximity;
        float margin;
        float distance;
        Way way;
    };
    const Case cases[] = {{"at the proximity walks on", 1.4f, 0.0f, 1.4f, Way::Forward},
                          {"inside without margin backs away", 1.4f, 0.0f, 1.3f, Way::Back},
                          {"inside the band stands", 3.0f, 1.0f, 2.5f, Way::Still},
                          {"below the band backs away", 3.0f, 1.0f, 1.9f, Way::Back},
                          {"far walks on", 3.0f, 1.0f, 6.0f, Way::Forward}};
    buildLevel();
    player(Vec3(2.0f, 0.0f, 1.0f));
    for (const Case& c : cases) {
        DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
        world_.step();
        for (int frame = 0; frame < 5; ++frame) {
            // Set by hand so that the case decides the band; the real distance, about 2.24 at the
            // start, plays no part.
            e.distance = c.distance;
            e.WalkTo(c.proximity, c.margin);
            world_.step();
        }
        const Vec3 v = e.rb->velocity();
        const float speed = movementSpeed(e);
        EXPECT_EQ(e.enemyState, UNITSTATE::WALK) << c.name;
        switch (c.way) {
            case Way::Forward:
                EXPECT_GT(v.x, 1.0f) << c.name;
                EXPECT_GT(v.z, 0.5f) << c.name << ": forward corrects depth";
                // The animator parameter follows the squared speed: 2 m/s would read as 4.
                EXPECT_NEAR(speed, glm::dot(v, v), 0.2f) << c.name;
                break;
            case Way::Back:
                EXPECT_NEAR(v.x, -e.walkBackwardSpeed, 1e-3f) << c.name;
                EXPECT_NEAR(v.z, 0.0f, 1e-4f) << c.name << ": backing away keeps the depth";
                EXPECT_LT(speed, -1.0f) << c.name;
                break;
            case Way::Still:
                EXPECT_NEAR(v.x, 0.0f, 1e-4f) << c.name;
                EXPECT_EQ(speed, 0.0f) << c.name;
                break;
        }
        // The next case starts at the same spot, where a capsule left behind could push the new
        // body and spoil its speeds.
        e.entity().scene().destroy(e.entity());
        world_.step();
    }
}

// No step runs between the WalkTo calls, so both units stay at z = 0 and moveDirection.z is the
// depth offset alone. That offset is ZSpread with its sign turned: -0.3 aims at 0.3.
TEST_F(EnemyActionsTest, EngageClampsTheDepthOffsetOtherTacticsKeepIt) {
    buildLevel();
    player(Vec3(5.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    world_.step();
    e.distance = 5.0f;
    // The body (radius 0.4) stays inside the attack band (hitZRange 2): offsets of at most 0.6 either way.
    struct Case {
        // A spread of -1.2 is tried under two tactics: ENGAGE cuts the aim to 0.6, half of
        // hitZRange less the radius, while KEEPMEDIUMDISTANCE leaves it at 1.2.
        ENEMYTACTIC tactic;
        float spread, aimZ;
    };
    for (const Case c :
         {Case{ENEMYTACTIC::ENGAGE, -1.2f, 0.6f}, Case{ENEMYTACTIC::ENGAGE, 3.0f, -0.6f},
          Case{ENEMYTACTIC::ENGAGE, -0.3f, 0.3f}, Case{ENEMYTACTIC::KEEPMEDIUMDISTANCE, -1.2f, 1.2f}}) {
        e.enemyTactic = c.tactic;
        e.ZSpread = c.spread;
        e.WalkTo(1.4f, 0.0f);
        EXPECT_NEAR(e.moveDirection.z, c.aimZ, 1e-4f) << "spread " << c.spread;
    }
    e.attackRangeDistance = 0.2f;
    EXPECT_FLOAT_EQ(e.engageDepthLimit(), 0.2f) << "never beyond the attack range";
}

// The player stands behind the wall. At the expected stop, x = -6.9, he is still 2.4 away, well
// outside the proximity of 1.4, so the distance band cannot be what ends the walk.
TEST_F(EnemyActionsTest, TheWallSensorStopsAWalkBeforeTheWall) {
    buildLevel();
    engine::Entity& target = player(Vec3(-9.3f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(-5.0f, 0.0f, 0.0f));
    world_.step();
    walkFor(e, target, 3.0);
    // The sensor has to act before contact: the capsule alone would come to rest 0.4 from the
    // face, at x = -7.2, which the position check below would reject.
    EXPECT_TRUE(e.wallspotted);
    // The probe sphere (radius 0.4, 0.3 ahead) touches the wall face once the enemy is 0.7 from it.
    EXPECT_NEAR(e.transform().position().x, enemy_fixture::kWallFace + 0.7f, 0.08f);
    EXPECT_NEAR(e.rb->velocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(movementSpeed(e), 0.0f);
}

// The pit from x = 4 to 6 lies between the enemy and the player at 10. The careful enemy should
// halt near x = 3.3.
TEST_F(EnemyActionsTest, ThePitSensorStopsAWalkAtTheEdgeUnlessCliffsAreIgnored) {
    buildLevel();
    engine::Entity& target = player(Vec3(10.0f, 0.0f, 0.0f));
    DrivenEnemy& careful = enemy<DrivenEnemy>(Vec3(1.0f, 0.0f, 0.0f));
    world_.step();
    walkFor(careful, target, 3.0);
    EXPECT_TRUE(careful.cliffSpotted);
    EXPECT_FALSE(careful.wallspotted);
    // The ray starts radius + lookahead (0.7) ahead along x.
    EXPECT_NEAR(careful.transform().position().x, enemy_fixture::kPitStart - 0.7f, 0.08f);
    EXPECT_NEAR(careful.transform().position().y, 0.0f, 0.05f);

    careful.entity().scene().destroy(careful.entity());
    DrivenEnemy& reckless = enemy<DrivenEnemy>(Vec3(1.0f, 0.0f, 0.0f));
    reckless.ignoreCliffs = true;
    world_.step();
    walkFor(reckless, target, 3.0);
    EXPECT_FALSE(reckless.cliffSpotted);
    EXPECT_LT(reckless.transform().position().y, -1.0f) << "walked over the edge and fell";
    EXPECT_FALSE(reckless.isGrounded);
}

// Left goes with a target towards positive x and a forward of +z, Right with a forward of -z. The
// field currentDirection changes at once while the transform turns over several calls, so the two
// can disagree for a while.
TEST_F(EnemyActionsTest, LookAtTargetTurnsAtItsRateAndSharesTheFacing) {
    engine::Entity& target = player(Vec3(3.0f, 0.0f, 0.0f));
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    world_.step();
    e.TurnToDir(DIRECTION::Right);
    EXPECT_NEAR(e.transform().forward().z, -1.0f, 1e-5f);
    e.LookAtTarget(&target);
    EXPECT_EQ(e.currentDirection, DIRECTION::Left);
    EXPECT_EQ(e.animator->currentDirection, DIRECTION::Left);
    // The turn began at forward -z, so the cosine of the angle covered is the negated z. Rounding
    // can push it just past 1, where acos gives NaN, hence the clamp. The result is in radians, as
    // is rotationSpeed.
    const float turned = std::acos(glm::clamp(-e.transform().forward().z, -1.0f, 1.0f));
    EXPECT_NEAR(turned, e.rotationSpeed * engine::Time::delta(), 1e-3f) << "at most rotationSpeed x dt";
    for (int i = 0; i < 20; ++i) e.LookAtTarget(&target);
    EXPECT_NEAR(e.transform().forward().z, 1.0f, 1e-5f);

    target.transform().setPosition(Vec3(0.0f, 0.0f, 4.0f));
    e.LookAtTarget(&target);
    EXPECT_EQ(e.currentDirection, DIRECTION::Left) << "a target at the same x counts as ahead";
    e.LookAtTarget(nullptr);
    EXPECT_EQ(e.currentDirection, DIRECTION::Left);
}

// With applyRootMotion set, a step moves the model child's offset to the enemy's root and then
// zeroes it on the child; an offset left there would be added again in the next frame.
TEST_F(EnemyActionsTest, RootMotionOfTheModelMovesTheEnemyAlongItsFacing) {
    buildLevel();
    DrivenEnemy& e = enemy<DrivenEnemy>(Vec3(0.0f));
    world_.step();
    engine::Transform& model = e.animator->transform();
    model.setLocalPosition(Vec3(0.2f, 0.0f, 0.1f));
    world_.step();
    EXPECT_EQ(model.localPosition(), Vec3(0.2f, 0.0f, 0.1f)) << "no root motion, no transfer";

    animatorOf(e).applyRootMotion = true;
    // Facing Right reverses both ground axes: a model offset of 0.2 in x and 0.1 in z moves the
    // enemy by -0.2 and -0.1.
    e.currentDirection = DIRECTION::Right;
    world_.step();
    EXPECT_EQ(model.localPosition(), Vec3(0.0f));
    EXPECT_NEAR(e.transform().position().x, -0.2f, 1e-3f);
    EXPECT_NEAR(e.transform().position().z, -0.1f, 1e-3f);
}

}  // namespace
}  // namespace game
