// The characters' data: each fighter and enemy template loads and stands with nothing logged; every
// attack it can start plays a clip that checks for the hit and makes a sound; its controller declares
// what its code sets; no state that its logic waits on lacks the notice that ends it; and a fight
// between the real templates lands hits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/Transform.h"
#include "engine/animation/Curve.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CamShake.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/HitFlash.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/StateMachineFunctions.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/enemy/EnemyAI.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "support/TestWorld.h"

namespace {
using engine::AnimatorController;
using engine::AnimatorState;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

struct UnitCase {
    const char* name;
    bool fighter;
    /// Hit points from the design.
    int maxHp;
};

void PrintTo(const UnitCase& unit, std::ostream* os) {
    *os << unit.name;
}

const UnitCase kUnits[] = {{"Rook", true, 30},  {"Vela", true, 24},    {"Brick", true, 40},
                           {"Thug", false, 10}, {"Slasher", false, 8}, {"Bruiser", false, 25},
                           {"Harbourmaster", false, 60},
                           {"Thrower", false, 6}};

/// Triggers the weapons' records name; the fighters' controllers must play them.
const char* const kWeaponTriggers[] = {"WeaponSwing", "WeaponThrow"};

std::set<std::string> soundNames() {
    std::ifstream in(std::string(KNOCKABOUT_ASSETS_DIR) + "/../scripts/content/sound-names.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

engine::Entity& addFloor(TestWorld& world) {
    engine::Entity& floor = world.entity("Floor");
    floor.setLayer(engine::Layers::byName(game::LayerNames::Environment));
    floor.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
    floor.add<engine::BoxCollider>().setSize(engine::Vec3(40.0f, 1.0f, 8.0f));
    return floor;
}

engine::Entity* spawnUnit(TestWorld& world, const std::string& name, float x) {
    const auto templ = engine::Assets::tryLoad<engine::Template>(name);
    if (!templ) return nullptr;
    return world.scene().spawn(templ.get(), engine::Vec3(x, 0.0f, 0.0f));
}

/// The attack records a unit can start.
std::vector<game::DamageObjectPtr> attacksOf(engine::Entity& unit) {
    std::vector<game::DamageObjectPtr> all;
    if (auto* combat = unit.get<game::PlayerCombat>()) {
        all = combat->PunchCombo;
        all.insert(all.end(), combat->KickCombo.begin(), combat->KickCombo.end());
        all.push_back(combat->JumpKickData);
        all.push_back(combat->GroundPunchData);
        all.push_back(combat->GroundKickData);
        all.push_back(combat->DashPunchData);
        all.push_back(combat->SpinData);
        all.push_back(combat->KneeData);
        all.push_back(combat->ThrowData);
    } else if (auto* ai = unit.get<game::EnemyAI>()) {
        all = ai->AttackList;
        if (ai->ChargeAttack) all.push_back(ai->ChargeAttack);
    }
    return all;
}

/// The state an any-state transition on `trigger` leads to, or null.
const AnimatorState* stateForTrigger(const AnimatorController& c, const std::string& trigger) {
    const int param = c.findParameter(engine::Name(trigger));
    for (int i : c.anyStateTransitions) {
        const auto& t = c.transitions[static_cast<size_t>(i)];
        for (const auto& cond : t.conditions)
            if (cond.parameter == param && cond.test == engine::ConditionTest::TriggerSet)
                return &c.states[static_cast<size_t>(t.to)];
    }
    return nullptr;
}

bool notifies(const AnimatorState& s) {
    return std::any_of(s.behaviours.begin(), s.behaviours.end(), [](const auto& b) {
        const auto* f = dynamic_cast<const game::StateMachineFunctions*>(b.get());
        return f && f->NotifyAnimatorOnFinish;
    });
}

/// Whether playing on from `state` through its exit-time transitions reaches a state that says "Ready".
bool endsWithNotice(const AnimatorController& c, const AnimatorState* state) {
    for (int hops = 0; state && hops < 4; ++hops) {
        if (notifies(*state)) return true;
        const AnimatorState* next = nullptr;
        for (int i : state->transitions) {
            const auto& t = c.transitions[static_cast<size_t>(i)];
            if (t.hasExitTime && t.conditions.empty()) next = &c.states[static_cast<size_t>(t.to)];
        }
        state = next;
    }
    return false;
}

class CharacterData : public ::testing::TestWithParam<UnitCase> {
protected:
    void SetUp() override {
        addFloor(world);
        unit = spawnUnit(world, GetParam().name, 0.0f);
        ASSERT_NE(unit, nullptr) << "no template named " << GetParam().name;
        model = unit->findInChildren<game::UnitAnimator>();
        ASSERT_NE(model, nullptr);
        auto* animator = model->entity().get<engine::Animator>();
        ASSERT_TRUE(animator && animator->controller);
        controller = animator->controller.get();
    }

    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity* unit = nullptr;
    game::UnitAnimator* model = nullptr;
    const AnimatorController* controller = nullptr;
};

TEST_P(CharacterData, LoadsAndStandsWithNothingLogged) {
    world.advance(2.0);
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;

    const auto* body = unit->get<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_NE(unit->get<engine::CapsuleCollider>(), nullptr);
    const auto* health = unit->get<game::HealthSystem>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->MaxHp, GetParam().maxHp);
    EXPECT_EQ(health->CurrentHp, GetParam().maxHp);
    EXPECT_TRUE(unit->compareTag(GetParam().fighter ? game::Tags::Player : game::Tags::Enemy));
    EXPECT_NEAR(unit->transform().position().y, 0.0f, 0.05f) << "stands on the floor";
    EXPECT_EQ(model->entity().get<engine::Animator>()->currentState(), "Idle");
}

// Which one is you: a fighter carries an unlit marker over its head, outside the model (whose renderers the
// hit flash and the death blink change) and upright through a knock-down; an enemy carries none.
TEST_P(CharacterData, AFighterAloneCarriesAMarkerOverItsHead) {
    engine::Entity* marker = nullptr;
    for (engine::Transform* child : unit->transform().children())
        if (child->entity().name() == "Marker") marker = &child->entity();
    ASSERT_EQ(marker != nullptr, GetParam().fighter);
    if (!marker) return;
    const float height = unit->get<engine::CapsuleCollider>()->bounds().size().y;
    EXPECT_GT(marker->transform().position().y, height) << "over the head";
    const auto renderers = marker->findAllInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    for (const engine::MeshRenderer* r : renderers) EXPECT_FALSE(r->lit) << "reads the same in any light";
}

TEST_P(CharacterData, EveryAttackPlaysAClipThatChecksForTheHitAndSounds) {
    const std::set<std::string> sounds = soundNames();
    const auto attacks = attacksOf(*unit);
    ASSERT_FALSE(attacks.empty());
    const bool fighter = GetParam().fighter;
    const auto* combat = fighter ? unit->get<game::PlayerCombat>() : nullptr;
    // The jump kick hits through its own routine for as long as it lasts, knees and throws reach the held
    // enemy from code: a clip check would hit twice.
    const std::set<const game::DamageObject*> hitFromCode =
        combat ? std::set<const game::DamageObject*>{combat->JumpKickData.get(), combat->KneeData.get(),
                                                     combat->ThrowData.get()}
               : std::set<const game::DamageObject*>{};
    for (const auto& a : attacks) {
        ASSERT_TRUE(a && !a->animTrigger.empty());
        SCOPED_TRACE(a->animTrigger);
        EXPECT_FALSE(a->hitSFX.empty() || !sounds.count(a->hitSFX)) << "hit sound " << a->hitSFX;
        const AnimatorState* state = stateForTrigger(*controller, a->animTrigger);
        ASSERT_TRUE(state && state->clip) << "no state plays the trigger";
        bool sound = false;
        int hitChecks = 0;
        for (const auto& e : state->clip->events) {
            if (e.method.str() == "PlaySFX") sound = true;
            if (e.method.str() != "Check4Hit") continue;
            ++hitChecks;
            // Before the delayed "Ready" ends the attack, and while the clip still plays.
            EXPECT_GT(e.time, 0.0f);
            EXPECT_LT(e.time, std::min(a->duration, state->clip->length));
        }
        EXPECT_TRUE(sound) << "no swing sound";
        EXPECT_EQ(hitChecks, hitFromCode.contains(a.get()) ? 0 : 1);
    }
}

TEST_P(CharacterData, ClipEventsReachTheModelAndNameListedSounds) {
    const std::set<std::string> sounds = soundNames();
    engine::Entity& m = model->entity();
    for (const AnimatorState& s : controller->states) {
        if (!s.clip) continue;
        for (const auto& e : s.clip->events) {
            SCOPED_TRACE(s.name + " " + e.method.str());
            bool received = false;
            for (const auto& c : m.components()) received = received || engine::hasMethod(*c, e.method);
            EXPECT_TRUE(received);
            if (e.method.str() == "PlaySFX") {
                EXPECT_TRUE(sounds.count(std::get<std::string>(e.arg))) << std::get<std::string>(e.arg);
            }
        }
    }
}

TEST_P(CharacterData, DeclaresWhatItsCodeSets) {
    using engine::ParameterKind;
    using namespace game::AnimParams;
    std::vector<std::pair<const char*, ParameterKind>> expected = {
        {MovementSpeed, ParameterKind::Float},    {Hit1, ParameterKind::Trigger},
        {Hit2, ParameterKind::Trigger},           {KnockDown_Up, ParameterKind::Trigger},
        {KnockDown_Down, ParameterKind::Trigger}, {KnockDown_End, ParameterKind::Trigger},
        {StandUp, ParameterKind::Trigger}};
    if (GetParam().fighter) {
        for (const char* b : {isGrounded, Falling, JumpInProgress, JumpKickActive, Defend, Death})
            expected.emplace_back(b, ParameterKind::Bool);
        for (const char* t : {JumpUp, Pickup}) expected.emplace_back(t, ParameterKind::Trigger);
        for (const char* t : kWeaponTriggers) expected.emplace_back(t, ParameterKind::Trigger);
    } else {
        for (const char* t : {Defend, GroundHit, Idle, Death})
            expected.emplace_back(t, ParameterKind::Trigger);
        expected.emplace_back(isDead, ParameterKind::Bool);
    }
    for (const auto& [name, kind] : expected) {
        const int i = controller->findParameter(engine::Name(name));
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(controller->parameters[static_cast<size_t>(i)].kind, kind) << name;
    }
    if (!GetParam().fighter) return;
    for (const char* t : kWeaponTriggers) EXPECT_NE(stateForTrigger(*controller, t), nullptr) << t;
}

TEST_P(CharacterData, NoStateIsADeadEndAndEnemyReactionsEndWithTheirNotice) {
    for (const AnimatorState& s : controller->states) {
        if (s.name != "Death") {
            EXPECT_FALSE(s.transitions.empty()) << s.name << " is never left";
        }
    }
    if (GetParam().fighter) return;
    // An enemy's block has no timer in its logic; its hits and stand-up get one as a safety net.
    for (const char* t : {game::AnimParams::Defend, game::AnimParams::Hit1, game::AnimParams::Hit2})
        EXPECT_TRUE(endsWithNotice(*controller, stateForTrigger(*controller, t))) << t;
    const int standUp = controller->findState("StandUp");
    ASSERT_GE(standUp, 0);
    EXPECT_TRUE(endsWithNotice(*controller, &controller->states[static_cast<size_t>(standUp)]));
}

INSTANTIATE_TEST_SUITE_P(Units, CharacterData, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.name); });

// An enemy's block has no timer in its logic: the end of its animation makes it ready again.
TEST(CharacterData, AnEnemysBlockEndsAndLeavesItReady) {
    for (const char* name : {"Thug", "Slasher", "Bruiser", "Harbourmaster"}) {
        SCOPED_TRACE(name);
        TestWorld world{TestWorldOptions{.standardServices = true}};
        addFloor(world);
        // A target out of sight, so the enemy neither fights nor idles by itself.
        engine::Entity& far = world.entity("Far");
        far.setTag(game::Tags::Player);
        far.transform().setPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
        engine::Entity* unit = spawnUnit(world, name, 0.0f);
        ASSERT_NE(unit, nullptr);
        auto* ai = unit->get<game::EnemyAI>();
        world.step(2);
        ai->Defend();
        world.step(2);
        EXPECT_EQ(ai->enemyState, game::UNITSTATE::DEFEND);
        world.advance(1.0);
        EXPECT_EQ(ai->enemyState, game::UNITSTATE::IDLE);
        EXPECT_EQ(unit->findInChildren<engine::Animator>()->currentState(), "Idle");
    }
}

// A crowd jostles a walking enemy: its measured speed dips below the walking threshold and comes back. It
// keeps walking until it all but stops, rather than twitching to Idle and back at every dip.
TEST(CharacterData, AnEnemyJostledWhileWalkingKeepsWalkingUntilItStops) {
    for (const char* name : {"Thug", "Slasher", "Bruiser", "Harbourmaster"}) {
        SCOPED_TRACE(name);
        TestWorld world{TestWorldOptions{.standardServices = true}};
        addFloor(world);
        engine::Entity* unit = spawnUnit(world, name, 0.0f);
        ASSERT_NE(unit, nullptr);
        // The speed is set here, not by the enemy's own logic.
        unit->get<game::EnemyAI>()->setEnabled(false);
        auto& animator = *unit->findInChildren<engine::Animator>();
        const auto run = [&](float squaredSpeed, int frames) {
            std::vector<std::string> seen;
            for (int i = 0; i < frames; ++i) {
                animator.setFloat(engine::Name(game::AnimParams::MovementSpeed), squaredSpeed);
                world.step();
                const std::string s(animator.currentState());
                if (seen.empty() || seen.back() != s) seen.push_back(s);
            }
            return seen;
        };
        run(0.5f, 30);
        ASSERT_EQ(animator.currentState(), "Walk");
        for (int dip = 0; dip < 5; ++dip) {
            EXPECT_THAT(run(0.05f, 3), ::testing::ElementsAre("Walk"));
            EXPECT_THAT(run(0.5f, 3), ::testing::ElementsAre("Walk"));
        }
        run(0.0f, 30);
        EXPECT_EQ(animator.currentState(), "Idle");
    }
}

/// The animator states a unit passes through while the world runs for `seconds`, each once in a row.
std::vector<std::string> statesPlayed(TestWorld& world, const engine::Animator& animator, double seconds) {
    std::vector<std::string> seen;
    for (double t = 0.0; t < seconds; t += world.frameSeconds()) {
        world.step();
        const std::string s(animator.currentState());
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    return seen;
}

// The fighters' locomotion states follow what their movement code sets: up, down, landing, idle.
TEST(CharacterData, AFightersJumpAndJumpKickPlayThroughToIdle) {
    using ::testing::ElementsAre;
    TestWorld world{TestWorldOptions{.standardServices = true}};
    addFloor(world);
    engine::Entity* rook = spawnUnit(world, "Rook", 0.0f);
    ASSERT_NE(rook, nullptr);
    const auto& animator = *rook->findInChildren<engine::Animator>();
    world.advance(0.5);
    auto* movement = rook->get<game::PlayerMovement>();
    movement->InputEventAction(game::INPUTACTION::JUMP);
    EXPECT_THAT(statesPlayed(world, animator, 2.0), ElementsAre("Idle", "Jump", "Fall", "Land", "Idle"));

    movement->InputEventAction(game::INPUTACTION::JUMP);
    world.advance(0.15);
    rook->get<game::PlayerCombat>()->CombatInputEvent(game::INPUTACTION::KICK);
    EXPECT_THAT(statesPlayed(world, animator, 2.0), ElementsAre("Jump", "JumpKick", "Land", "Idle"));
}

// An enemy knocked down flies, lands, lies, stands up and is ready; one that dies stays down.
TEST(CharacterData, AnEnemysKnockDownPlaysThroughAndDeathStaysDown) {
    using ::testing::ElementsAre;
    TestWorld world{TestWorldOptions{.standardServices = true}};
    addFloor(world);
    engine::Entity& far = world.entity("Far");
    far.setTag(game::Tags::Player);
    far.transform().setPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
    engine::Entity* thug = spawnUnit(world, "Thug", 0.0f);
    ASSERT_NE(thug, nullptr);
    auto* ai = thug->get<game::EnemyAI>();
    ai->defendChance = 0.0f;
    ai->randomizeValues = false;
    const auto& animator = *thug->findInChildren<engine::Animator>();
    world.advance(0.5);
    auto blow = std::make_shared<game::DamageObject>(1, &far);
    blow->knockDown = true;
    ai->Hit(blow);
    EXPECT_THAT(statesPlayed(world, animator, 4.0),
                ElementsAre("Idle", "KnockDownUp", "KnockDownDown", "Landing", "Lying", "StandUp", "Idle"));
    EXPECT_EQ(ai->enemyState, game::UNITSTATE::IDLE);

    blow->damage = 20;
    blow->knockDown = false;
    ai->Hit(blow);
    const auto dying = statesPlayed(world, animator, 1.5);
    EXPECT_EQ(dying.back(), "Death");
}

/// Fails on a log line about the characters' data; missing effects and sounds belong to other templates.
void expectNothingAboutTheData(TestWorld& world) {
    for (const std::string& line : world.log().lines()) {
        EXPECT_EQ(line.find("Animation/"), std::string::npos) << line;
        EXPECT_NE(line.rfind("error: Animator on", 0), 0u) << line;
        EXPECT_EQ(line.find("Resources/"), std::string::npos) << line;
    }
}

// An enemy's blow is announced: its clip winds up for at least 0.2 s before the hit check, and the enemy
// tints while it does, so a player has the time to block or step away; a charge, longer, to step out of line.
TEST(CharacterData, EveryEnemyAttackWindsUpVisiblyBeforeItsHitCheck) {
    for (const char* name : {"Thug", "Slasher", "Bruiser", "Harbourmaster"}) {
        SCOPED_TRACE(name);
        TestWorld world{TestWorldOptions{.standardServices = true}};
        engine::Entity* enemy = spawnUnit(world, name, 0.0f);
        ASSERT_NE(enemy, nullptr);
        const auto* ai = enemy->get<game::EnemyAI>();
        const auto* model = enemy->findInChildren<game::UnitAnimator>();
        ASSERT_TRUE(ai && model);
        EXPECT_GT(ai->attackTellStrength, 0.0f);
        EXPECT_NE(model->entity().get<game::HitFlash>(), nullptr);
        const AnimatorController& controller = *model->entity().get<engine::Animator>()->controller;
        for (const auto& a : attacksOf(*enemy)) {
            SCOPED_TRACE(a->animTrigger);
            const AnimatorState* state = stateForTrigger(controller, a->animTrigger);
            ASSERT_TRUE(state && state->clip);
            for (const auto& e : state->clip->events)
                if (e.method.str() == "Check4Hit") {
                    const float windUp = e.time / state->speed;
                    RecordProperty(std::string(name) + a->animTrigger, std::to_string(windUp));
                    EXPECT_GE(windUp, a == ai->ChargeAttack ? 0.5f : 0.2f);
                }
        }
    }
}

// The real templates against each other: each enemy kind walks up to a fighter and lands hits.
TEST(CharacterData, EveryEnemyKindWalksUpAndLandsHits) {
    for (const char* name : {"Thug", "Slasher", "Bruiser", "Harbourmaster"}) {
        SCOPED_TRACE(name);
        TestWorld world{TestWorldOptions{.standardServices = true}};
        addFloor(world);
        engine::Entity* rook = spawnUnit(world, "Rook", 0.0f);
        engine::Entity* enemy = spawnUnit(world, name, 3.0f);
        ASSERT_TRUE(rook && enemy);
        world.advance(6.0);
        EXPECT_LT(rook->get<game::HealthSystem>()->CurrentHp, 30);
        expectNothingAboutTheData(world);
    }
}

// A fighter's punch chain reaches an enemy in front of it and its last blow knocks down.
TEST(CharacterData, AFightersPunchChainLandsAndEndsInAKnockDown) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    addFloor(world);
    engine::Entity* rook = spawnUnit(world, "Rook", 0.0f);
    engine::Entity* thug = spawnUnit(world, "Thug", 1.0f);
    ASSERT_TRUE(rook && thug);
    auto* ai = thug->get<game::EnemyAI>();
    ai->defendChance = 0.0f;
    ai->enableAI = false;
    world.advance(0.5);
    auto* combat = rook->get<game::PlayerCombat>();
    // Facing the thug, on the fighter's left (+x).
    combat->MovementInputEvent(engine::Vec2(-1.0f, 0.0f));
    for (int i = 0; i < 3; ++i) {
        combat->CombatInputEvent(game::INPUTACTION::PUNCH);
        world.advance(0.2);
    }
    // Each blow's hit-stop moves the chain on a little; the last one's throw waits out its own.
    world.advance(0.55);
    EXPECT_EQ(thug->get<game::HealthSystem>()->CurrentHp, 10 - 2 - 2 - 4);
    EXPECT_EQ(thug->findInChildren<engine::Animator>()->currentState(), "KnockDownUp");
    expectNothingAboutTheData(world);
}

TEST(CharacterData, AFightersSpinKnocksDownEveryoneAroundForThreeOfHisOwnHitPoints) {
    for (const char* fighter : {"Rook", "Vela", "Brick"}) {
        SCOPED_TRACE(fighter);
        TestWorld world{TestWorldOptions{.standardServices = true}};
        addFloor(world);
        engine::Entity* unit = spawnUnit(world, fighter, 0.0f);
        ASSERT_NE(unit, nullptr);
        std::vector<engine::Entity*> thugs;
        for (const engine::Vec3 at : {engine::Vec3(1.0f, 0.0f, 0.0f), engine::Vec3(-1.1f, 0.0f, 0.3f),
                                      engine::Vec3(0.2f, 0.0f, -1.2f)}) {
            engine::Entity* thug = spawnUnit(world, "Thug", 0.0f);
            ASSERT_NE(thug, nullptr);
            thug->transform().setPosition(at);
            auto* ai = thug->get<game::EnemyAI>();
            ai->defendChance = 100.0f;
            ai->enableAI = false;
            thugs.push_back(thug);
        }
        world.advance(0.5);
        auto* combat = unit->get<game::PlayerCombat>();
        auto* health = unit->get<game::HealthSystem>();
        const int hp = health->CurrentHp;
        combat->CombatInputEvent(game::INPUTACTION::PUNCH);
        combat->CombatInputEvent(game::INPUTACTION::KICK);
        EXPECT_EQ(health->CurrentHp, hp - 3);
        world.advance(0.6);
        for (engine::Entity* thug : thugs) {
            EXPECT_EQ(thug->get<game::HealthSystem>()->CurrentHp, 10 - 3) << "no block stops it";
            EXPECT_THAT(thug->findInChildren<engine::Animator>()->currentState(),
                        testing::AnyOf("KnockDownUp", "KnockDownDown", "Landing"));
        }
        expectNothingAboutTheData(world);
    }
}

/// A fighter facing +x with a still enemy of `kind` at x 0.8 that it has just staggered, walking into it.
struct GrabScene {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity* fighter = nullptr;
    engine::Entity* held = nullptr;
    game::PlayerCombat* combat = nullptr;

    explicit GrabScene(const char* kind, bool withSound = false) {
        addFloor(world);
        if (withSound) spawnUnit(world, game::ResourceNames::AudioPlayer, 0.0f);
        fighter = spawnUnit(world, "Rook", 0.0f);
        held = spawnUnit(world, kind, 0.8f);
        if (!fighter || !held) return;
        still(held);
        world.advance(0.5);
        combat = fighter->get<game::PlayerCombat>();
        combat->MovementInputEvent(engine::Vec2(-1.0f, 0.0f));
        combat->TurnToDir(game::DIRECTION::Left);
        auto blow = std::make_shared<game::DamageObject>(1, fighter);
        held->get<game::EnemyAI>()->Hit(blow);
        for (int frame = 0; frame < 5 && !combat->heldEnemy; ++frame) {
            combat->MovementInputEvent(engine::Vec2(-1.0f, 0.0f));
            fighter->get<game::PlayerMovement>()->InputEvent(engine::Vec2(-1.0f, 0.0f));
            world.step();
        }
    }
    static void still(engine::Entity* enemy) {
        auto* ai = enemy->get<game::EnemyAI>();
        ai->defendChance = 0.0f;
        // The one blow staggers it, poise or not: being held is what is looked at.
        ai->poiseHits = 0;
        // It never sees the fighter, so it never comes for him; still it takes its hits as in a fight.
        ai->sightDistance = 0.0f;
    }
    [[nodiscard]] int hp(engine::Entity* unit) const { return unit->get<game::HealthSystem>()->CurrentHp; }
    void stick(float x) {
        combat->MovementInputEvent(engine::Vec2(x, 0.0f));
        world.step();
    }
};

TEST(CharacterData, AStaggeredEnemyWalkedIntoIsHeldKneedAtMostThriceAndThrownIntoAnother) {
    GrabScene scene("Bruiser");
    ASSERT_TRUE(scene.combat);
    ASSERT_EQ(scene.combat->heldEnemy.get(), scene.held) << "walking into it grabs it";
    EXPECT_EQ(scene.fighter->get<game::UnitState>()->currentState, game::UNITSTATE::THROW);
    engine::Entity* bystander = spawnUnit(scene.world, "Thug", 3.6f);
    ASSERT_NE(bystander, nullptr);
    GrabScene::still(bystander);
    scene.stick(-1.0f);
    EXPECT_TRUE(scene.combat->heldEnemy) << "the push that walked into it throws nothing";
    for (int press = 0; press < 4; ++press) {
        scene.combat->CombatInputEvent(game::INPUTACTION::PUNCH);
        scene.world.advance(0.2);
    }
    EXPECT_EQ(scene.hp(scene.held), 25 - 1 - 3 * 2);
    ASSERT_TRUE(scene.combat->heldEnemy) << "still held";
    scene.stick(0.0f);
    scene.stick(-1.0f);
    EXPECT_FALSE(scene.combat->heldEnemy);
    scene.world.advance(1.5);
    EXPECT_EQ(scene.hp(scene.held), 25 - 1 - 3 * 2 - 4);
    EXPECT_GT(scene.held->transform().position().x, 1.5f) << "thrown ahead";
    EXPECT_EQ(scene.hp(bystander), 10 - 4) << "the one it flies into goes down";
    EXPECT_THAT(bystander->get<game::EnemyAI>()->enemyState,
                testing::AnyOf(game::UNITSTATE::KNOCKDOWN, game::UNITSTATE::KNOCKDOWNGROUNDED));
    expectNothingAboutTheData(scene.world);
}

TEST(CharacterData, TheHarbourmasterStaggeredAndWalkedIntoIsNeverHeld) {
    GrabScene scene("Harbourmaster");
    ASSERT_TRUE(scene.combat);
    EXPECT_EQ(scene.held->get<game::EnemyAI>()->enemyState, game::UNITSTATE::HIT) << "staggered";
    EXPECT_FALSE(scene.combat->heldEnemy);
    EXPECT_NE(scene.fighter->get<game::UnitState>()->currentState, game::UNITSTATE::THROW);
    expectNothingAboutTheData(scene.world);
}

// The knee, the throw's heave, the thrown body's landing and the dash punch out of a run each sound their
// own; the landing's crash is the throw's, not a knock-down's plain fall.
TEST(CharacterData, TheKneeTheThrowAndTheDashSoundTheirOwn) {
    GrabScene scene("Thug", true);
    ASSERT_TRUE(scene.combat && scene.combat->heldEnemy);
    std::set<std::string> heard;
    const auto listen = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            scene.world.step();
            for (const char* name : {"KneeHit", "ThrowHeave", "ThrownLand", "DashSwing", "Drop"})
                if (scene.world.scene().findByName(name)) heard.insert(name);
        }
    };
    scene.combat->CombatInputEvent(game::INPUTACTION::PUNCH);
    listen(0.3);
    EXPECT_TRUE(heard.contains("KneeHit"));
    scene.stick(0.0f);
    scene.stick(-1.0f);
    listen(1.5);
    EXPECT_TRUE(heard.contains("ThrowHeave"));
    EXPECT_TRUE(heard.contains("ThrownLand"));
    EXPECT_FALSE(heard.contains("Drop"));
    // Running: a punch in WALK is the dash punch.
    scene.fighter->get<game::PlayerMovement>()->running = true;
    scene.fighter->get<game::UnitState>()->currentState = game::UNITSTATE::WALK;
    scene.combat->CombatInputEvent(game::INPUTACTION::PUNCH);
    listen(0.5);
    EXPECT_EQ(scene.combat->lastAttack, scene.combat->DashPunchData);
    EXPECT_TRUE(heard.contains("DashSwing"));
    expectNothingAboutTheData(scene.world);
}

TEST(CharacterData, AHoldEndsWithABackThrowABlowFromAnotherOrItsTime) {
    enum class End { BackThrow, Blow, Time };
    for (const End end : {End::BackThrow, End::Blow, End::Time}) {
        SCOPED_TRACE(static_cast<int>(end));
        GrabScene scene("Thug");
        ASSERT_TRUE(scene.combat);
        ASSERT_EQ(scene.combat->heldEnemy.get(), scene.held);
        auto* ai = scene.held->get<game::EnemyAI>();
        if (end == End::BackThrow) {
            scene.stick(0.0f);
            scene.stick(1.0f);
            scene.world.advance(1.5);
            // Set down 0.7 m behind the fighter, it flies about 3 m on.
            EXPECT_NEAR(scene.held->transform().position().x, -0.7f - 3.0f, 0.6f) << "thrown behind";
            EXPECT_EQ(scene.hp(scene.held), 10 - 1 - 4);
        } else if (end == End::Blow) {
            scene.world.advance(0.3);
            auto blow = std::make_shared<game::DamageObject>(1, &scene.world.entity("Another"));
            scene.combat->Hit(blow);
            scene.world.step(2);
            EXPECT_FALSE(scene.combat->heldEnemy);
            EXPECT_EQ(ai->enemyState, game::UNITSTATE::IDLE) << "free at once";
        } else {
            scene.world.advance(1.4);
            EXPECT_TRUE(scene.combat->heldEnemy);
            scene.world.advance(0.2);
            EXPECT_FALSE(scene.combat->heldEnemy);
            EXPECT_EQ(ai->enemyState, game::UNITSTATE::IDLE);
        }
        expectNothingAboutTheData(scene.world);
    }
}

/// The camera's offset from its rig over its multiplier, one value a frame, while a fighter kicks (until a
/// knocked-down target lands, whose landing shake is its own).
std::vector<float> shakeWhileKicking(const char* fighter, float targetX) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    addFloor(world);
    engine::Entity* rig = spawnUnit(world, game::ResourceNames::GameCamera, 0.0f);
    engine::Entity* unit = spawnUnit(world, fighter, 0.0f);
    engine::Entity* thug = spawnUnit(world, "Thug", targetX);
    if (!rig || !unit || !thug) return {};
    auto* shake = rig->findInChildren<game::CamShake>();
    if (!shake) return {};
    // Flat curves and no mirroring: every frame of a shake reads its intensity.
    shake->camShakeX = engine::Curve::constant(0.0f);
    shake->camShakeY = engine::Curve::constant(1.0f);
    shake->camShakeZ = engine::Curve::constant(0.0f);
    shake->randomize = false;
    auto* ai = thug->get<game::EnemyAI>();
    ai->defendChance = 0.0f;
    ai->enableAI = false;
    world.advance(0.5);
    auto* combat = unit->get<game::PlayerCombat>();
    combat->MovementInputEvent(engine::Vec2(-1.0f, 0.0f));
    combat->CombatInputEvent(game::INPUTACTION::KICK);
    std::vector<float> offsets;
    for (int frame = 0; frame < 120 && ai->enemyState != game::UNITSTATE::KNOCKDOWNGROUNDED; ++frame) {
        world.step();
        offsets.push_back(shake->transform().localPosition().y / shake->multiplier);
    }
    return offsets;
}

/// How a blow moves the picture: the largest sideways jolt of the target's chest in pixels (16:9, 720
/// high, the target at the band's middle as the game camera frames it) and the screen direction of its
/// first swing.
struct Jolt {
    float pixels = 0.0f;
    float firstSwing = 0.0f;
};

Jolt joltOfFirstBlow(const char* fighter, game::INPUTACTION action) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    addFloor(world);
    engine::Entity* rig = spawnUnit(world, game::ResourceNames::GameCamera, 0.0f);
    engine::Entity* unit = spawnUnit(world, fighter, 0.0f);
    engine::Entity* thug = spawnUnit(world, "Thug", 1.0f);
    if (!rig || !unit || !thug) return {};
    auto* follow = rig->get<game::CameraFollow>();
    follow->setEnabled(false);
    // Framed as in the levels, whose band's middle lies 1.2 m behind z = 0.
    rig->transform().setPosition(engine::Vec3(0.5f, -follow->heightOffset, follow->distanceToTarget + 1.2f));
    rig->transform().setRotation(game::CameraFollow::viewRotation(follow->viewAngle));
    auto* shake = rig->findInChildren<game::CamShake>();
    auto* camera = rig->findInChildren<engine::Camera>();
    auto* ai = thug->get<game::EnemyAI>();
    ai->defendChance = 0.0f;
    ai->enableAI = false;
    world.advance(0.5);
    auto* combat = unit->get<game::PlayerCombat>();
    combat->MovementInputEvent(engine::Vec2(-1.0f, 0.0f));
    combat->CombatInputEvent(action);
    Jolt jolt;
    const engine::Vec3 chest = thug->transform().position() + engine::Vec3(0.0f, 1.2f, 0.0f);
    const float still = camera->worldToScreenPoint(chest).x;
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        if (shake->transform().localPosition() == engine::Vec3(0.0f)) continue;
        const float dx = camera->worldToScreenPoint(chest).x - still;
        if (jolt.firstSwing == 0.0f) jolt.firstSwing = dx;
        jolt.pixels = std::max(jolt.pixels, std::abs(dx));
    }
    return jolt;
}

// A heavy kick (Brick's, a knock-down) shakes the camera when it lands, once, and not at all on a miss.
TEST(CharacterData, AHeavyBlowShakesTheCameraOnceWhenItLandsAndNeverOnAMiss) {
    const std::vector<float> miss = shakeWhileKicking("Brick", 6.0f);
    ASSERT_FALSE(miss.empty());
    EXPECT_THAT(miss, ::testing::Each(0.0f));

    const std::vector<float> hit = shakeWhileKicking("Brick", 1.0f);
    ASSERT_FALSE(hit.empty());
    std::vector<float> shaken;
    int runs = 0;
    for (size_t i = 0; i < hit.size(); ++i) {
        if (hit[i] == 0.0f) continue;
        shaken.push_back(hit[i]);
        if (i == 0 || hit[i - 1] == 0.0f) ++runs;
    }
    EXPECT_EQ(runs, 1) << "one shake";
    EXPECT_THAT(shaken, ::testing::Each(::testing::FloatEq(0.42f))) << "the kick's own shake, no other";
}

// Weighed on the picture: a light blow jolts it 2-3 pixels, a heavy one 6-10, first along the blow (the
// fighter hits towards world +x, which is the screen's left).
TEST(CharacterData, ABlowJoltsThePictureByItsWeightFirstAlongTheBlow) {
    struct Case {
        const char* fighter;
        game::INPUTACTION action;
        float least;
        float most;
    };
    for (const Case& c : {Case{"Vela", game::INPUTACTION::PUNCH, 2.0f, 3.0f},
                          Case{"Brick", game::INPUTACTION::PUNCH, 6.0f, 10.0f},
                          Case{"Rook", game::INPUTACTION::KICK, 2.0f, 3.5f}}) {
        SCOPED_TRACE(c.fighter);
        const Jolt jolt = joltOfFirstBlow(c.fighter, c.action);
        EXPECT_GE(jolt.pixels, c.least);
        EXPECT_LE(jolt.pixels, c.most);
        EXPECT_LT(jolt.firstSwing, 0.0f);
    }
}

}  // namespace
