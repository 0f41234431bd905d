// The enemy tests' shared fixture, used by the EnemyActions tests and by the AI, manager and wave tests
// alike: a level built in code (ground with a pit, a wall), a target tagged "Player", and enemies made as
// their template would make them (rigid body, capsule, HealthSystem, the logic component, a model child
// with an animator and a UnitAnimator), with EnemyAI or with DrivenEnemy, EnemyActions without a will. One fixed step a frame by default, so routine waits count frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/IDamagable.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyActions.h"
#include "support/TestWorld.h"

namespace enemy_fixture {

using engine::Entity;
using engine::Vec3;

/// Every parameter the enemy code sets, on a controller with one still state, so set triggers stay set.
inline constexpr const char* kEnemyController = R"({
    "parameters": [
        {"name": "MovementSpeed", "type": "float"}, {"name": "isDead", "type": "bool"},
        {"name": "Idle", "type": "trigger"}, {"name": "Defend", "type": "trigger"},
        {"name": "Hit1", "type": "trigger"}, {"name": "Hit2", "type": "trigger"},
        {"name": "KnockDown_Up", "type": "trigger"}, {"name": "KnockDown_Down", "type": "trigger"},
        {"name": "KnockDown_End", "type": "trigger"}, {"name": "StandUp", "type": "trigger"},
        {"name": "GroundHit", "type": "trigger"}, {"name": "Death", "type": "trigger"},
        {"name": "Punch1", "type": "trigger"}, {"name": "Punch2", "type": "trigger"},
        {"name": "Kick", "type": "trigger"}],
    "default": "Still",
    "states": [{"name": "Still"}]})";

/// Records the attack records handed to its object.
class HitRecorder : public engine::Behaviour, public game::IDamagable {
public:
    /// Every record received, in order.
    std::vector<game::DamageObjectPtr> hits;
    void Hit(const game::DamageObjectPtr& d) override { hits.push_back(d); }
};

/// EnemyActions driven the way EnemyAI drives it, with no decisions of its own (registered in
/// EnemyFixture.cpp).
class DrivenEnemy : public game::EnemyActions {
public:
    void onStart() override { OnStart(); }
    void onFixedStep() override { OnFixedUpdate(); }
    void onLateUpdate() override { OnLateUpdate(); }
};

/// The level: ground from x = -10 to 4 and from 6 to 16 (a pit between), top at y = 0, depth -5 to 5;
/// a wall from x = -8 to -7.6.
inline constexpr float kPitStart = 4.0f;
inline constexpr float kPitEnd = 6.0f;
inline constexpr float kWallFace = -7.6f;
/// The units' capsule.
inline constexpr float kUnitRadius = 0.4f;
inline constexpr float kUnitHeight = 2.0f;

inline testing_support::TestWorldOptions enemyWorldOptions(testing_support::TempAssets& assets,
                                                           double frameSeconds) {
    std::string settings;
    engine::Assets::readFile(std::string(KNOCKABOUT_ASSETS_DIR) + "/ProjectSettings.json", settings);
    assets.write("ProjectSettings.json", settings);
    assets.write("Animation/Enemy.controller.json", kEnemyController);
    assets.write("Resources/HitEffect.json", R"({"name": "HitEffect"})");
    testing_support::TestWorldOptions options;
    options.assetsRoot = assets.root();
    options.standardServices = true;
    options.frameSeconds = frameSeconds;
    return options;
}

class EnemyFixture : public ::testing::Test {
protected:
    explicit EnemyFixture(double frameSeconds = 0.02) : world_(enemyWorldOptions(assets_, frameSeconds)) {}

    /// The layers the sensors treat as ground and walls.
    [[nodiscard]] static engine::LayerMask environment() {
        return engine::LayerMask::of({game::LayerNames::Environment});
    }

    /// A static box on the environment layer.
    Entity& box(const std::string& name, const Vec3& center, const Vec3& size) {
        Entity& e = world_.entity(name);
        e.setLayer(engine::Layers::byName(game::LayerNames::Environment));
        e.transform().setPosition(center);
        e.add<engine::BoxCollider>().setSize(size);
        return e;
    }

    /// Ground with a pit and a wall (see kPitStart, kPitEnd, kWallFace).
    void buildLevel() {
        box("GroundWest", Vec3(-3.0f, -0.5f, 0.0f), Vec3(14.0f, 1.0f, 10.0f));
        box("GroundEast", Vec3(11.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
        box("Wall", Vec3(kWallFace - 0.2f, 1.5f, 0.0f), Vec3(0.4f, 3.0f, 10.0f));
    }

    /// The target: tagged and layered "Player", a static capsule standing at `feet`.
    Entity& player(const Vec3& feet) {
        Entity& e = world_.entity("Player");
        e.setTag(game::Tags::Player);
        e.setLayer(engine::Layers::byName(game::LayerNames::Player));
        e.transform().setPosition(feet);
        unitCapsule(e);
        return e;
    }

    /// An enemy standing at `feet` with `Logic` (EnemyAI, or a test's own EnemyActions) as its logic.
    /// Its tuning is not randomised and its sensors see the level's layer.
    template <class Logic>
    Logic& enemy(const Vec3& feet, const std::string& name = "Enemy") {
        Entity& root = world_.entity(name);
        root.setTag(game::Tags::Enemy);
        root.setLayer(engine::Layers::byName(game::LayerNames::Enemy));
        root.transform().setPosition(feet);
        auto& body = root.add<engine::RigidBody>();
        body.setFreezeRotation(true);
        auto& capsule = unitCapsule(root);
        root.add<game::HealthSystem>();
        Entity& model = world_.entity("Model", &root);
        auto& animator = model.add<engine::Animator>();
        animator.controller = engine::Assets::load<engine::AnimatorController>("Enemy");
        auto& unitAnimator = model.add<game::UnitAnimator>();
        Logic& logic = root.add<Logic>();
        logic.rb = &body;
        logic.capsule = &capsule;
        logic.animator = &unitAnimator;
        logic.GFX = &model;
        logic.CollisionLayer = environment();
        logic.lookaheadDistance = 0.3f;
        logic.randomizeValues = false;
        return logic;
    }

    /// The animator on an enemy's model.
    [[nodiscard]] static engine::Animator& animatorOf(const engine::Behaviour& logic) {
        return *logic.entity().findInChildren<engine::Animator>();
    }
    /// Whether the trigger is set on the enemy's animator; clears it, so the next check sees only new ones.
    [[nodiscard]] static bool takeTrigger(const engine::Behaviour& logic, const char* trigger) {
        engine::Animator& a = animatorOf(logic);
        const bool set = a.isTriggerSet(trigger);
        a.resetTrigger(trigger);
        return set;
    }

    testing_support::TempAssets assets_;
    testing_support::TestWorld world_;

private:
    static engine::CapsuleCollider& unitCapsule(Entity& e) {
        auto& capsule = e.add<engine::CapsuleCollider>();
        capsule.setCenter(Vec3(0.0f, kUnitHeight * 0.5f, 0.0f));
        capsule.setRadius(kUnitRadius);
        capsule.setHeight(kUnitHeight);
        capsule.setFriction(0.0f);
        return capsule;
    }
};

}  // namespace enemy_fixture
