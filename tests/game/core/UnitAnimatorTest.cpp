// The unit animator bridge: the push along the facing, blink-and-remove, projectiles, effects and the
// messages for what a unit lacks; and the state behaviour's "Ready" on leaving a state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/camera/CamShake.h"
#include "game/core/GameNames.h"
#include "game/core/IProjectileThrower.h"
#include "game/core/UnitAnimator.h"
#include "game/level/Projectile.h"
#include "game/level/ProjectileSpawnPos.h"
#include "support/TestWorld.h"

using engine::Entity;
using engine::Vec3;
using testing_support::TempAssets;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace game {
namespace {

// The unit's logic: owns routines started on it, and for the player throws along its facing.
class ThrowerLogic : public engine::Behaviour, public IProjectileThrower {
public:
    DIRECTION facing = DIRECTION::Left;
    DamageObjectPtr weapon;
    Entity* bone = nullptr;
    [[nodiscard]] DIRECTION throwDirection() const override { return facing; }
    [[nodiscard]] DamageObjectPtr weaponAttack() const override { return weapon; }
    [[nodiscard]] Entity* weaponBoneEntity() const override { return bone; }
};

// Counts "Ready" messages reaching the model.
class ReadyCounter : public engine::Behaviour {
public:
    int readies = 0;
    void Ready() { ++readies; }
};

KNOCKABOUT_REFLECT(ThrowerLogic, engine::Behaviour) {}
KNOCKABOUT_REFLECT(ReadyCounter, engine::Behaviour) {
    t.method("Ready", &ReadyCounter::Ready);
}

TestWorldOptions optionsFor(const TempAssets& assets, double frameSeconds) {
    TestWorldOptions options;
    options.assetsRoot = assets.root();
    options.standardServices = true;
    options.frameSeconds = frameSeconds;
    return options;
}

class UnitAnimatorTest : public ::testing::Test {
protected:
    explicit UnitAnimatorTest(double frameSeconds = 1.0 / 60.0) : world_(optionsFor(assets_, frameSeconds)) {}

    // A unit root ("Player" or untagged) with its logic, a rigid body without gravity and a model child.
    UnitAnimator& makeUnit(bool player, bool withLogic = true) {
        unit_ = &world_.entity("Unit");
        if (player) unit_->setTag(Tags::Player);
        if (withLogic) logic_ = &unit_->add<ThrowerLogic>();
        body_ = &unit_->add<engine::RigidBody>();
        body_->setUseGravity(false);
        model_ = &world_.entity("Model", unit_);
        model_->transform().setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
        return model_->add<UnitAnimator>();
    }

    TempAssets assets_;
    TestWorld world_;
    Entity* unit_ = nullptr;
    Entity* model_ = nullptr;
    ThrowerLogic* logic_ = nullptr;
    engine::RigidBody* body_ = nullptr;
};

// One fixed step per frame, so each frame shows at most one push.
class UnitAnimatorPushTest : public UnitAnimatorTest {
protected:
    UnitAnimatorPushTest() : UnitAnimatorTest(0.02) {}
};

TEST_F(UnitAnimatorPushTest, SevenPushesAlongTheFacingEaseFromTheForceToRest) {
    struct Case {
        float force;
        DIRECTION facing;
        float sign;
    };
    for (const Case& c : {Case{3.0f, DIRECTION::Right, -1.0f}, Case{-1.5f, DIRECTION::Right, 1.0f},
                          Case{2.0f, DIRECTION::Left, 1.0f}}) {
        UnitAnimator& animator = makeUnit(false);
        animator.SetDirection(c.facing);
        animator.AddForce(c.force);
        int pushes = 0;
        for (int frame = 0; frame < 10; ++frame) {
            // A marker in z shows whether this frame's push overwrote the velocity.
            body_->setVelocity(Vec3(0.0f, 0.0f, 9.0f));
            world_.step();
            const Vec3 v = body_->velocity();
            if (v.z == 9.0f) continue;
            const float t = 0.16f * static_cast<float>(pushes);
            const float expected = std::fabs(c.force) * (1.0f - std::sin(t * 3.1415927f * 0.5f));
            EXPECT_NEAR(v.x, c.sign * expected, 1e-3f) << "force " << c.force << " push " << pushes;
            EXPECT_EQ(v.y, 0.0f);
            EXPECT_EQ(frame, pushes) << "one push each frame, from the first";
            ++pushes;
        }
        EXPECT_EQ(pushes, 7) << "force " << c.force;
        world_.scene().destroy(*unit_);
        world_.step();
    }
}

TEST_F(UnitAnimatorPushTest, KeepsTheFacingOfItsStart) {
    UnitAnimator& animator = makeUnit(false);
    animator.AddForce(3.0f);
    animator.SetDirection(DIRECTION::Left);
    world_.step(3);
    EXPECT_LT(body_->velocity().x, 0.0f);
}

TEST_F(UnitAnimatorTest, BlinkWaitsThenFlashesAllMeshesTogetherThenRemovesTheUnit) {
    UnitAnimator& animator = makeUnit(false);
    auto& a = model_->add<engine::MeshRenderer>();
    auto& b = world_.entity("Arm", model_).add<engine::MeshRenderer>();
    auto& c = world_.entity("Leg", model_).add<engine::MeshRenderer>();
    const engine::Ref<Entity> unit(unit_);
    logic_->startRoutine(animator.FlickerCoroutine(2.0f));

    world_.advance(1.95);
    EXPECT_TRUE(a.enabled() && b.enabled() && c.enabled()) << "nothing changes during the delay";

    int hiddenFrames = 0;
    for (int frame = 0; frame < 115; ++frame) {
        world_.step();
        ASSERT_TRUE(unit) << "removed early, at frame " << frame;
        EXPECT_TRUE(a.enabled() == b.enabled() && b.enabled() == c.enabled());
        if (!a.enabled()) ++hiddenFrames;
    }
    EXPECT_GT(hiddenFrames, 20) << "the meshes blink";
    world_.advance(0.2);
    EXPECT_FALSE(unit) << "the root goes after 2 s of delay and 2 s of blinking";
}

TEST_F(UnitAnimatorTest, BlinkWithoutRenderersRemovesTheUnitAfterTheDelay) {
    UnitAnimator& animator = makeUnit(false);
    const engine::Ref<Entity> unit(unit_);
    logic_->startRoutine(animator.FlickerCoroutine(0.5f));
    world_.advance(0.45);
    EXPECT_TRUE(unit);
    world_.advance(0.1);
    EXPECT_FALSE(unit);
}

TEST_F(UnitAnimatorTest, EffectsAppearAtTheirHeightsAboveTheModel) {
    assets_.write("Resources/Puff.json", R"({"name": "Puff"})");
    const auto puff = engine::Assets::load<engine::Template>("Puff");
    UnitAnimator& animator = makeUnit(false);
    unit_->transform().setPosition(Vec3(2.0f, 0.0f, 1.0f));
    animator.HitEffect = animator.DefendEffect = animator.DustEffectLand = animator.DustEffectJump = puff;
    struct Case {
        void (UnitAnimator::*show)();
        float height;
    };
    for (const Case& c :
         {Case{&UnitAnimator::ShowHitEffect, 1.6f}, Case{&UnitAnimator::ShowDefendEffect, 1.3f},
          Case{&UnitAnimator::ShowDustEffectLand, 0.13f}, Case{&UnitAnimator::ShowDustEffectJump, 0.13f}}) {
        (animator.*c.show)();
        Entity* effect = world_.scene().findByName("Puff");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->parent(), nullptr) << "not attached to the unit";
        EXPECT_NEAR(effect->transform().position().y, 0.5f + c.height, 1e-5f);
        EXPECT_EQ(effect->transform().position().x, 2.0f);
        effect->setName("Shown");
    }
}

TEST_F(UnitAnimatorTest, SoundsPlayOneMetreAboveTheModelUnderTheAudioPlayersRoot) {
    Entity& globals = world_.entity("Globals");
    Entity& holder = world_.entity("AudioPlayer", &globals);
    holder.add<engine::AudioSource>();
    AudioItem step;
    step.name = "Step";
    step.clip = {std::make_shared<engine::AudioClip>()};
    step.clip[0]->setSamples(std::vector<float>(1000, 0.1f));
    holder.add<AudioPlayer>().AudioList = {step};
    UnitAnimator& animator = makeUnit(false);
    unit_->transform().setPosition(Vec3(2.0f, 0.0f, 1.0f));

    animator.PlaySFX("Step");
    Entity* sound = world_.scene().findByName("Step");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->transform().position(), Vec3(2.0f, 1.5f, 1.0f));
    EXPECT_EQ(sound->parent(), &globals);
}

TEST_F(UnitAnimatorTest, ClipEventsReachEveryOperationByName) {
    UnitAnimator& animator = makeUnit(false);
    world_.log().clear();
    const std::pair<const char*, engine::CallArg> events[] = {{"SetDirection", std::string("Left")},
                                                              {"AddForce", 1.0f},
                                                              {"CamShake", 0.2f},
                                                              {"PlaySFX", std::string("Step")},
                                                              {"SpawnProjectile", std::string("Rock")},
                                                              {"Check4Hit", {}},
                                                              {"ShowHitEffect", {}},
                                                              {"ShowDefendEffect", {}},
                                                              {"ShowDustEffectLand", {}},
                                                              {"ShowDustEffectJump", {}},
                                                              {"Ready", {}},
                                                              {"SetAnimatorTrigger", std::string("Idle")}};
    for (const auto& [name, arg] : events) EXPECT_EQ(engine::sendMessage(*model_, name, arg), 1) << name;
    EXPECT_EQ(animator.currentDirection, DIRECTION::Left);
    EXPECT_EQ(world_.log().count(", got "), 0) << "every argument fits";
}

TEST_F(UnitAnimatorTest, WhatAUnitLacksIsLoggedAndNothingElseHappens) {
    UnitAnimator& enemy = makeUnit(false);
    enemy.Check4Hit();
    EXPECT_EQ(world_.log().count("no enemy AI component found on gameObject 'Unit'."), 1);
    UnitAnimator& player = makeUnit(true);
    player.Check4Hit();
    player.Check4Hit();
    EXPECT_EQ(world_.log().count("no player combat component found on gameObject 'Unit'."), 2);

    world_.log().clear();
    player.ShowHitEffect();
    player.ShowHitEffect();
    player.CamShake(0.5f);
    player.SpawnProjectile("Nothing");
    player.Ready();
    player.Ready();
    player.SetAnimatorTrigger("Punch1");
    player.SetAnimatorFloat("MovementSpeed", 1.0f);
    EXPECT_EQ(world_.log().count("has no HitEffect to show."), 1);
    EXPECT_EQ(world_.log().count("no main camera to shake."), 1);
    EXPECT_EQ(world_.log().count("no projectile template named \"Nothing\"."), 1);
    EXPECT_EQ(world_.log().count("no player combat component found"), 1) << "a missing Ready receiver, once";
    EXPECT_EQ(world_.log().count("has no Animator to set parameters on."), 1);
}

TEST_F(UnitAnimatorTest, CamShakeStartsAShakeOnTheMainCamera) {
    UnitAnimator& animator = makeUnit(false);
    Entity& camera = world_.entity("Main Camera");
    camera.setTag("MainCamera");
    camera.add<engine::Camera>();
    camera.add<game::CamShake>();
    camera.transform().setLocalPosition(Vec3(3.0f));
    animator.CamShake(0.5f);
    EXPECT_EQ(camera.transform().localPosition(), Vec3(0.0f)) << "the shake's first offset (flat curves)";
    EXPECT_EQ(world_.log().count("no main camera"), 0);
}

class UnitAnimatorProjectileTest : public UnitAnimatorTest {
protected:
    UnitAnimatorProjectileTest() {
        assets_.write("Resources/Knife.json",
                      R"({"name": "Knife", "position": [1, 2, 3], "components": [{"type": "Projectile"}]})");
    }
};

TEST_F(UnitAnimatorProjectileTest, AnEnemysProjectileStaysAsTheTemplatePlacesIt) {
    UnitAnimator& animator = makeUnit(false, false);
    unit_->transform().setPosition(Vec3(7.0f, 0.0f, 0.0f));
    animator.SpawnProjectile("Knife");
    Entity* knife = world_.scene().findByName("Knife");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(knife->get<Projectile>()->direction, DIRECTION::Right);
}

TEST_F(UnitAnimatorProjectileTest, ThePlayersProjectileTakesFacingWeaponAndHandPosition) {
    UnitAnimator& animator = makeUnit(true);
    Entity& bone = world_.entity("Hand", unit_);
    bone.transform().setPosition(Vec3(4.0f, 1.0f, 0.0f));
    logic_->bone = &bone;
    logic_->weapon = std::make_shared<DamageObject>(25, unit_);

    animator.SpawnProjectile("Knife");
    Entity* fromHand = world_.scene().findByName("Knife");
    ASSERT_NE(fromHand, nullptr);
    EXPECT_EQ(fromHand->transform().position(), Vec3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(fromHand->get<Projectile>()->direction, DIRECTION::Left);
    EXPECT_EQ(fromHand->get<Projectile>()->damage, logic_->weapon) << "the weapon's own record";
    fromHand->setName("Thrown");

    Entity& tip = world_.entity("Tip", &world_.entity("Blade", &bone));
    tip.transform().setPosition(Vec3(5.0f, 1.5f, 0.0f));
    tip.add<ProjectileSpawnPos>();
    animator.SpawnProjectile("Knife");
    EXPECT_EQ(world_.scene().findByName("Knife")->transform().position(), Vec3(5.0f, 1.5f, 0.0f))
        << "a marker under the bone wins";
}

TEST_F(UnitAnimatorTest, LeavingAStateSendsReadyOnlyWhenAsked) {
    assets_.write("Animation/Unit.controller.json", R"({
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Back", "type": "trigger"}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "behaviours": [{"type": "StateMachineFunctions"}]},
            {"name": "Punch", "behaviours": [{"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true}]}],
        "transitions": [
            {"from": "Idle", "to": "Punch", "conditions": [{"param": "Go"}]},
            {"from": "Punch", "to": "Idle", "conditions": [{"param": "Back"}]}]})");
    Entity& model = world_.entity("Model");
    auto& counter = model.add<ReadyCounter>();
    auto& animator = model.add<engine::Animator>();
    animator.controller = engine::Assets::load<engine::AnimatorController>("Unit");
    world_.step();
    animator.setTrigger("Go");
    world_.step();
    EXPECT_EQ(counter.readies, 0) << "Idle does not notify";
    animator.setTrigger("Back");
    world_.step();
    EXPECT_EQ(counter.readies, 1);
}

}  // namespace
}  // namespace game
