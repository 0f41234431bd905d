// The enemy's decision: range bands at their edges, each tactic holding its band, the depth spread, the
// attack interval, no attack on a jumping player unless allowed, sight, and a death that happens exactly
// once (with the blink and one unit-destroyed event).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyFixture.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/PlayerMovement.h"

using namespace game;
using enemy_fixture::EnemyFixture;
using engine::Entity;
using engine::Vec3;

namespace {

/// Counts unit-destroyed events per object.
struct DestroyCounter {
    std::vector<Entity*> destroyed;
    engine::Subscription sub = EnemyActions::OnUnitDestroy.subscribe(this, &DestroyCounter::onDestroy);
    void onDestroy(Entity* e) { destroyed.push_back(e); }
};

class EnemyAITest : public EnemyFixture {
protected:
    /// A thinking enemy at `x` with one punch, facing a player at `playerX`.
    EnemyAI& fighter(float x, float playerX, ENEMYTACTIC tactic = ENEMYTACTIC::ENGAGE) {
        buildLevel();
        player_ = &player(Vec3(playerX, 0.0f, 0.0f));
        EnemyAI& ai = attacker(Vec3(x, 0.0f, 0.0f));
        ai.enemyTactic = tactic;
        return ai;
    }
    /// A thinking enemy at `feet` with one punch, in a level already built.
    EnemyAI& attacker(const Vec3& feet) {
        EnemyAI& ai = enemy<EnemyAI>(feet);
        auto punch = std::make_shared<DamageObject>(1, nullptr);
        punch->animTrigger = "Punch1";
        punch->duration = 0.5f;
        ai.AttackList = {punch};
        ai.enableAI = true;
        return ai;
    }
    /// The game times at which `ai` starts an attack, stepping until the clock reaches `until`.
    std::vector<double> attackStarts(const EnemyAI& ai, double until) {
        std::vector<double> starts;
        float last = ai.lastAttackTime;
        while (engine::Time::time() < until) {
            world_.step();
            if (ai.lastAttackTime != last) starts.push_back(engine::Time::time());
            last = ai.lastAttackTime;
        }
        return starts;
    }
    [[nodiscard]] static float dx(const EnemyAI& ai) {
        return std::abs(ai.target->transform().position().x - ai.transform().position().x);
    }

    Entity* player_ = nullptr;
};

TEST_F(EnemyAITest, RangeBandsAtTheirEdges) {
    EnemyAI& ai = enemy<EnemyAI>(Vec3(0.0f));
    EXPECT_EQ(ai.GetDistanceToTarget(), RANGE::FARRANGE) << "no target";
    Entity& target = player(Vec3(0.0f));
    ai.target = &target;
    struct Case {
        float x, z;
        RANGE band;
    };
    // Defaults: attack 1.4, close 2, mid 3, far 4.5, hit depth 2.
    const Case cases[] = {
        {1.4f, 0.0f, RANGE::ATTACKRANGE}, {-1.4f, 0.99f, RANGE::ATTACKRANGE}, {1.4f, 1.0f, RANGE::CLOSERANGE},
        {1.41f, 0.0f, RANGE::CLOSERANGE}, {-2.99f, 0.0f, RANGE::CLOSERANGE},  {3.0f, 0.0f, RANGE::MIDRANGE},
        {4.49f, 0.0f, RANGE::MIDRANGE},   {4.5f, 0.0f, RANGE::FARRANGE},      {3.5f, 3.0f, RANGE::FARRANGE},
    };
    for (const Case& c : cases) {
        target.transform().setPosition(Vec3(c.x, 0.0f, c.z));
        EXPECT_EQ(ai.GetDistanceToTarget(), c.band) << "x " << c.x << " z " << c.z;
        EXPECT_FLOAT_EQ(ai.distance, std::sqrt(c.x * c.x + c.z * c.z));
    }
}

struct TacticCase {
    const char* name;
    ENEMYTACTIC tactic;
    float startX;
    float minDx, maxDx;
    bool attacks;
};

class EnemyAITactics : public EnemyAITest, public ::testing::WithParamInterface<TacticCase> {};

TEST_P(EnemyAITactics, HoldsItsBand) {
    const TacticCase& c = GetParam();
    EnemyAI& ai = fighter(c.startX, -4.0f, c.tactic);
    world_.advance(6.0);
    EXPECT_GE(dx(ai), c.minDx);
    EXPECT_LE(dx(ai), c.maxDx);
    EXPECT_EQ(ai.lastAttackTime > 0.0f, c.attacks);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAI, EnemyAITactics,
    ::testing::Values(
        TacticCase{"EngageWalksIntoAttackRange", ENEMYTACTIC::ENGAGE, 2.0f, 0.0f, 1.4f, true},
        TacticCase{"CloseStopsInsideTwoMetres", ENEMYTACTIC::KEEPCLOSEDISTANCE, 2.0f, 1.4f, 2.0f, false},
        TacticCase{"MediumStopsBetweenTwoAndThree", ENEMYTACTIC::KEEPMEDIUMDISTANCE, 2.0f, 2.0f, 3.0f, false},
        TacticCase{"MediumBacksAwayToTwo", ENEMYTACTIC::KEEPMEDIUMDISTANCE, -2.3f, 1.95f, 3.0f, false},
        TacticCase{"FarStopsBetweenThreeAndAHalfAndFourAndAHalf", ENEMYTACTIC::KEEPFARDISTANCE, 2.0f, 3.5f,
                   4.5f, false},
        TacticCase{"StandStillNeverMoves", ENEMYTACTIC::STANDSTILL, 2.0f, 6.0f, 6.0f, false}),
    [](const ::testing::TestParamInfo<TacticCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyAITest, AnEnemyThatNeverSawItsTargetWaits) {
    EnemyAI& ai = fighter(2.0f, 2.0f - 10.5f);
    world_.advance(1.0);
    EXPECT_FALSE(ai.targetSpotted);
    EXPECT_NEAR(ai.transform().position().x, 2.0f, 1e-3f);
    player_->transform().setPosition(Vec3(2.0f - 9.0f, 0.0f, 0.0f));
    world_.advance(1.0);
    EXPECT_TRUE(ai.targetSpotted);
    EXPECT_LT(ai.transform().position().x, 1.5f);
}

TEST_F(EnemyAITest, EngagingEnemiesSpreadInDepthOnBothSidesAndAllAttack) {
    // Offsets far beyond the band, as a large spread gives: each attacker is held at the band's edge on its
    // own side, so the group neither collapses onto the target's depth nor walks out of reach.
    buildLevel();
    player(Vec3(-3.0f, 0.0f, 0.0f));
    std::vector<EnemyAI*> group;
    for (const float spread : {-3.0f, 0.0f, 3.0f}) {
        EnemyAI& ai = attacker(Vec3(1.5f, 0.0f, -spread));
        ai.hitZRange = 3.0f;  // room for three bodies side by side in depth
        group.push_back(&ai);
    }
    world_.advance(0.2);  // past the delayed spread of the start
    for (size_t i = 0; i < group.size(); ++i) group[i]->ZSpread = -3.0f + 3.0f * static_cast<float>(i);
    world_.advance(5.0);
    const float limit = group[0]->engageDepthLimit();
    EXPECT_NEAR(limit, 1.1f, 1e-4f) << "half the hit depth less the body's radius";
    // Each stops where it enters the band, at least as far out as its offset allows.
    EXPECT_GT(group[0]->transform().position().z, limit - 0.1f);
    EXPECT_NEAR(group[1]->transform().position().z, 0.0f, 0.1f);
    EXPECT_LT(group[2]->transform().position().z, 0.1f - limit);
    for (size_t i = 0; i < group.size(); ++i) {
        EXPECT_LT(std::abs(group[i]->transform().position().z), group[i]->hitZRange * 0.5f) << "enemy " << i;
        EXPECT_GT(group[i]->lastAttackTime, 0.0f) << "enemy " << i << " reached the attack band";
    }
}

TEST_F(EnemyAITest, AThirdAttackerOnOneSideHoldsBackUntilAPlaceIsFree) {
    buildLevel();
    player(Vec3(-6.0f, 0.0f, 0.0f));  // the wall is at his back
    std::vector<EnemyAI*> group;
    for (const float x : {-2.0f, 0.0f, 2.0f}) {
        EnemyAI& ai = attacker(Vec3(x, 0.0f, x * 0.4f));
        group.push_back(&ai);
    }
    world_.advance(6.0);
    for (size_t i = 0; i < 2; ++i) EXPECT_LE(dx(*group[i]), group[i]->attackRangeDistance + 0.05f) << i;
    EXPECT_GE(dx(*group[2]), group[2]->closeRangeDistance - 0.05f) << "the third keeps its distance";
    EXPECT_EQ(group[2]->lastAttackTime, 0.0f);
    EXPECT_EQ(group[2]->enemyTactic, ENEMYTACTIC::ENGAGE) << "still an attacker, waiting for a place";
    group[0]->Death();
    world_.advance(3.0);
    EXPECT_GT(group[2]->lastAttackTime, 0.0f) << "a place came free";
}

TEST_F(EnemyAITest, TwoAttackersOnOneSideLeaveTheOtherSideFree) {
    buildLevel();
    player(Vec3(-2.0f, 0.0f, 0.0f));
    std::vector<EnemyAI*> group;
    for (const float x : {0.0f, 1.0f, -4.5f}) {
        EnemyAI& ai = attacker(Vec3(x, 0.0f, 0.0f));
        group.push_back(&ai);
    }
    world_.advance(6.0);
    for (size_t i = 0; i < group.size(); ++i) EXPECT_GT(group[i]->lastAttackTime, 0.0f) << "enemy " << i;
}

// With surroundTarget, the second attacker coming in on a side goes round to the other side when nobody
// attacks from there, rather than standing behind the first.
struct SurroundCase {
    const char* name;
    bool otherSideTaken;
};
class EnemyAISurround : public EnemyAITest, public ::testing::WithParamInterface<SurroundCase> {};

TEST_P(EnemyAISurround, TheSecondAttackerOnASideGoesRoundToAFreeSide) {
    const SurroundCase& c = GetParam();
    buildLevel();
    const Vec3 at(-2.0f, 0.0f, 0.0f);
    player(at);
    std::vector<float> starts{0.0f, 1.6f};  // the first near, the second on its way in behind it
    if (c.otherSideTaken) starts.push_back(-4.0f);
    std::vector<EnemyAI*> group;
    for (const float x : starts) {
        EnemyAI& ai = attacker(Vec3(x, 0.0f, 0.0f));
        ai.surroundTarget = true;
        ai.zSpreadMultiplier = 0.0f;  // both would walk in on the target's own depth
        group.push_back(&ai);
    }
    world_.advance(8.0);
    const Vec3 first = group[0]->transform().position();
    const Vec3 second = group[1]->transform().position();
    EXPECT_GT(first.x, at.x) << "the first keeps its side";
    EXPECT_LE(dx(*group[1]), group[1]->attackRangeDistance + 0.05f) << "the second reaches the player";
    EXPECT_GT(group[1]->lastAttackTime, 0.0f);
    if (c.otherSideTaken)
        EXPECT_GT(second.x, at.x) << "both sides are taken: it stays on its own";
    else
        EXPECT_LT(second.x, at.x) << "round to the free side";
}

INSTANTIATE_TEST_SUITE_P(Sides, EnemyAISurround,
                         ::testing::Values(SurroundCase{"OtherSideFree", false}, SurroundCase{"OtherSideTaken", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyAITest, DepthSpreadCentresTheGroupAndStaysInsideTheAttackBand) {
    std::vector<EnemyAI*> group;
    for (int i = 0; i < 5; ++i) group.push_back(&enemy<EnemyAI>(Vec3(static_cast<float>(i), 0.0f, 0.0f)));
    world_.step();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(group[static_cast<size_t>(i)]->ZSpread, static_cast<float>(i));
    struct Case {
        int index;
        float offset;  // index - (count - 1) / 2
    };
    for (const Case c : {Case{0, -2.0f}, Case{2, 0.0f}, Case{4, 2.0f}}) {
        EnemyAI& ai = *group[static_cast<size_t>(c.index)];
        ai.ZSpread = static_cast<float>(c.index);
        engine::Random::seed(11);
        const float r = engine::Random::value01();
        engine::Random::seed(11);
        ai.SetZSpread();
        const float raw = ai.zSpreadMultiplier * 2.0f * r * c.offset;
        const float cap = ai.attackRangeDistance - 0.1f;
        EXPECT_FLOAT_EQ(ai.ZSpread, std::clamp(raw, -cap, cap)) << "index " << c.index;
    }
    // The delayed call spreads them without being asked.
    EnemyAI& late = enemy<EnemyAI>(Vec3(0.0f, 0.0f, 3.0f));
    world_.advance(0.2);
    EXPECT_LE(late.ZSpread, late.attackRangeDistance);
}

TEST_F(EnemyAITest, AttacksInRangeAreSpacedByTheAttackInterval) {
    EnemyAI& ai = fighter(0.0f, -1.0f);
    const std::vector<double> starts = attackStarts(ai, 6.0);
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 1.2, 0.05) << "the first a whole interval after the start of the clock";
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.2, 0.05) << "between attacks " << i - 1 << " and " << i;
}

// An enemy on the player's +x side: facing Left he looks at it, facing Right he turns his back on it.
struct BackAttackCase {
    const char* name;
    DIRECTION playerFaces;
    double interval;
};
class EnemyAIBackAttack : public EnemyAITest, public ::testing::WithParamInterface<BackAttackCase> {};

TEST_P(EnemyAIBackAttack, BehindThePlayersBackTheIntervalIsStretched) {
    EnemyAI& ai = fighter(0.0f, -1.0f);
    player_->add<PlayerMovement>().currentDirection = GetParam().playerFaces;
    ai.backAttackPace = 2.0f;
    const std::vector<double> starts = attackStarts(ai, 8.0);
    ASSERT_GE(starts.size(), 3u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], GetParam().interval, 0.05) << "between attacks " << i - 1;
}

INSTANTIATE_TEST_SUITE_P(EnemyAI, EnemyAIBackAttack,
                         ::testing::Values(BackAttackCase{"Facing", DIRECTION::Left, 1.2},
                                           BackAttackCase{"BackTurned", DIRECTION::Right, 2.4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyAITest, NoAttackOnAJumpingPlayerUnlessAllowed) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        EnemyAI& ai = fighter(0.0f, -1.0f);
        Entity& jumper = world_.entity("Jumper");
        jumper.setActive(false);
        jumper.transform().setPosition(Vec3(-1.0f, 0.0f, 0.0f));
        jumper.add<PlayerMovement>().jumpInProgress = true;
        ai.target = &jumper;
        ai.AttackPlayerAirborne = allowed;
        ai.lastAttackTime = static_cast<float>(engine::Time::time()) - 2.0f;
        const float before = ai.lastAttackTime;
        bool attacked = false;
        for (int frame = 0; frame < 25; ++frame) {
            world_.step();
            attacked = attacked || ai.enemyState == UNITSTATE::ATTACK;
        }
        EXPECT_EQ(attacked, allowed);
        EXPECT_EQ(ai.lastAttackTime > before, allowed);
        EXPECT_EQ(takeTrigger(ai, "Punch1"), allowed);
        world_.scene().destroy(ai.entity());
        world_.step();
    }
}

TEST_F(EnemyAITest, ADisabledEnemyStaysReady) {
    EnemyAI& ai = fighter(0.0f, -1.0f);
    ai.enableAI = false;
    world_.advance(0.5);
    EXPECT_EQ(ai.enemyState, UNITSTATE::IDLE);
    EXPECT_TRUE(takeTrigger(ai, "Idle"));
    EXPECT_EQ(ai.lastAttackTime, 0.0f);
}

TEST_F(EnemyAITest, DiesOnceBlinksAndIsRemoved) {
    DestroyCounter counter;
    EnemyAI& ai = fighter(0.0f, -6.0f);
    ai.entity().get<HealthSystem>()->CurrentHp = 1;
    const auto* body = &world_.entity("Body", &ai.animator->entity()).add<engine::MeshRenderer>();
    world_.step();
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u);
    auto blow = std::make_shared<DamageObject>(5, player_);
    blow->knockDown = true;
    ai.Hit(blow);
    const double diedAt = engine::Time::time();
    EXPECT_TRUE(ai.isDead);
    EXPECT_EQ(ai.enemyState, UNITSTATE::DEATH) << "no knock-down after the fatal blow";
    EXPECT_FALSE(ai.enableAI);
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    EXPECT_EQ(ai.entity().layer(), engine::Layers::byName("Default"));
    EXPECT_TRUE(takeTrigger(ai, "Death"));
    EXPECT_TRUE(animatorOf(ai).getBool("isDead"));
    ASSERT_EQ(counter.destroyed.size(), 1u);
    EXPECT_EQ(counter.destroyed[0], &ai.entity());

    // The corpse keeps lying there: frames go by, a projectile passes, the health system says "Death" again,
    // the unit-destroyed event is asked for again, the per-frame Ready comes.
    world_.advance(0.5);
    EXPECT_EQ(ai.enemyState, UNITSTATE::DEATH);
    ai.Hit(blow);
    ai.Death();
    ai.DestroyUnit();
    ai.Ready();
    ai.entity().get<HealthSystem>()->SubstractHealth(1);
    world_.step();
    EXPECT_EQ(ai.enemyState, UNITSTATE::DEATH);
    EXPECT_FALSE(takeTrigger(ai, "Death"));
    EXPECT_EQ(counter.destroyed.size(), 1u);

    const engine::Ref<Entity> corpse = &ai.entity();
    double firstHidden = -1.0;
    while (engine::Time::time() - diedAt < 3.9) {
        ASSERT_TRUE(corpse) << "still there " << engine::Time::time() - diedAt << " s after death";
        ai.Hit(blow);
        if (firstHidden < 0.0 && !body->enabled()) firstHidden = engine::Time::time() - diedAt;
        world_.step();
    }
    EXPECT_GE(firstHidden, 2.0 - 0.03) << "lies still for 2 s, then blinks";
    world_.advance(0.3);
    EXPECT_FALSE(corpse) << "removed 2 s after death plus 2 s of blinking";
    EXPECT_EQ(counter.destroyed.size(), 1u);
}

TEST_F(EnemyAITest, DyingWhileLyingPlaysTheGroundHit) {
    EnemyAI& ai = fighter(0.0f, -6.0f);
    world_.step();
    ai.enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    ai.Death();
    EXPECT_TRUE(takeTrigger(ai, "GroundHit"));
    EXPECT_FALSE(takeTrigger(ai, "Death"));
    EXPECT_EQ(ai.enemyState, UNITSTATE::DEATH);
}

// A crowd waiting its turn, bunched on one side of the player: with places on, each takes one of its own,
// on both sides of him and at several depths, the nearest two at least 0.8 m apart; off, they keep to the
// band on the side they came from.
struct CrowdCase {
    const char* name;
    float spacing;
    bool surrounds;
};

class EnemyAICrowd : public EnemyAITest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(EnemyAICrowd, WaitingEnemiesTakePlacesOfTheirOwn) {
    buildLevel();
    const Vec3 at(-1.0f, 0.0f, 0.0f);
    player(at);
    std::vector<EnemyAI*> crowd;
    for (int i = 0; i < 6; ++i) {
        EnemyAI& ai = enemy<EnemyAI>(Vec3(2.0f + 0.3f * static_cast<float>(i), 0.0f, 0.3f * (i % 3)),
                                     "Enemy" + std::to_string(i));
        ai.enableAI = true;
        ai.enemyTactic = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
        ai.waitingPlaceSpacing = GetParam().spacing;
        crowd.push_back(&ai);
    }
    world_.advance(8.0);

    float nearest = 1e9f;
    int behind = 0;
    std::vector<float> depths;
    for (const EnemyAI* a : crowd) {
        const Vec3 p = a->transform().position();
        if (p.x < at.x) ++behind;
        EXPECT_GE(std::abs(p.x - at.x), a->closeRangeDistance) << a->entity().name() << " keeps its distance";
        EXPECT_EQ(a->lastAttackTime, 0.0f) << a->entity().name();
        if (std::none_of(depths.begin(), depths.end(), [&](float z) { return std::abs(z - p.z) < 0.5f; }))
            depths.push_back(p.z);
        for (const EnemyAI* b : crowd)
            if (a != b) nearest = std::min(nearest, glm::length(p - b->transform().position()));
    }
    RecordProperty("nearestTwoApart", std::to_string(nearest));
    if (GetParam().surrounds) {
        EXPECT_GE(nearest, 0.8f);
        EXPECT_EQ(behind, 3) << "half the crowd walked round";
        EXPECT_GE(depths.size(), 3u);
    } else {
        EXPECT_EQ(behind, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyAI, EnemyAICrowd,
                         ::testing::Values(CrowdCase{"PlacesOn", 1.2f, true},
                                           CrowdCase{"PlacesOff", 0.0f, false}),
                         [](const ::testing::TestParamInfo<CrowdCase>& info) {
                             return std::string(info.param.name);
                         });

// An enemy whose turn comes behind the player's back may walk round to his front before it attacks; one in
// front of him, or one that never flanks, attacks from where it is.
struct FlankCase {
    const char* name;
    float chance;
    DIRECTION playerFaces;
    bool attacksFromFront;
};

class EnemyAIFlank : public EnemyAITest, public ::testing::WithParamInterface<FlankCase> {};

TEST_P(EnemyAIFlank, AnEnemyWhoseTurnComesBehindThePlayerMayWalkRoundFirst) {
    const FlankCase& c = GetParam();
    EnemyAI& ai = fighter(-3.0f, 0.0f, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    player_->add<PlayerMovement>().currentDirection = c.playerFaces;
    ai.flankChance = c.chance;
    world_.advance(0.5);
    ai.SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    float firstAttackX = 0.0f;
    for (int frame = 0; frame < 300 && ai.lastAttackTime == 0.0f; ++frame) {
        world_.step();
        firstAttackX = ai.transform().position().x;
    }
    ASSERT_GT(ai.lastAttackTime, 0.0f) << "it attacked";
    const bool fromFront = firstAttackX * static_cast<float>(c.playerFaces) > 0.0f;
    EXPECT_EQ(fromFront, c.attacksFromFront) << "attacked at x " << firstAttackX;
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAI, EnemyAIFlank,
    ::testing::Values(FlankCase{"BehindWalksRound", 100.0f, DIRECTION::Left, true},
                      FlankCase{"BehindWithNoChanceAttacksFromBehind", 0.0f, DIRECTION::Left, false},
                      FlankCase{"InFrontStaysInFront", 100.0f, DIRECTION::Right, true}),
    [](const ::testing::TestParamInfo<FlankCase>& info) { return std::string(info.param.name); });

}  // namespace
