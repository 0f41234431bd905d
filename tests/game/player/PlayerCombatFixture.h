// The combat tests' world: a player on a ground box (root with body, capsule, UnitState, PlayerMovement,
// PlayerCombat and HealthSystem; a model child with an animator and the bridge, on the shared player
// controller), stub attack records, and enemies as plain damageable boxes that count their hits. Unlike the
// shared player fixture, a test may build several players in turn, each configured before its start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/DamageObject.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/IDamagable.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "support/TestWorld.h"

namespace game::combat_test {

/// An enemy stand-in: records every hit it receives.
class DummyTarget : public engine::Behaviour, public IDamagable {
public:
    /// The records received, in order.
    std::vector<DamageObjectPtr> hits;
    void Hit(const DamageObjectPtr& d) override { hits.push_back(d); }
};

/// An attack record with a trigger, a duration and a hit box 1 m ahead.
inline DamageObjectPtr attack(const std::string& trigger, float duration = 0.3f,
                              float comboResetTime = 0.2f) {
    auto d = std::make_shared<DamageObject>();
    d->animTrigger = trigger;
    d->damage = 1;
    d->duration = duration;
    d->comboResetTime = comboResetTime;
    d->CollSize = 1.0f;
    d->collDistance = 1.0f;
    d->collHeight = 1.0f;
    return d;
}

inline testing_support::TestWorldOptions combatWorldOptions() {
    testing_support::TestWorldOptions options;
    options.standardServices = true;
    // One fixed step per frame keeps step counts readable.
    options.frameSeconds = 0.02;
    return options;
}

class CombatFixture : public ::testing::Test {
protected:
    CombatFixture() : world(combatWorldOptions()) {}

    /// Builds the ground and the player; `configure` sets the combat's data before its first frame.
    template <class F>
    void build(F configure) {
        engine::Entity& ground = world.entity("Ground");
        ground.setLayer(engine::Layers::byName(LayerNames::Environment));
        ground.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        ground.add<engine::BoxCollider>().setSize(engine::Vec3(40.0f, 1.0f, 10.0f));

        player = &world.entity("Player");
        player->setTag(Tags::Player);
        player->setLayer(engine::Layers::byName(LayerNames::Player));
        body = &player->add<engine::RigidBody>();
        body->setFreezeRotation(true);
        auto& capsule = player->add<engine::CapsuleCollider>();
        capsule.setRadius(0.3f);
        capsule.setHeight(1.8f);
        capsule.setCenter(engine::Vec3(0.0f, 0.9f, 0.0f));
        capsule.setFriction(0.0f);
        state = &player->add<UnitState>();
        movement = &player->add<PlayerMovement>();
        movement->CollisionLayer = engine::LayerMask::layer(engine::Layers::byName(LayerNames::Environment));
        combat = &player->add<PlayerCombat>();
        health = &player->add<HealthSystem>();
        model = &world.entity("Model", player);
        animator = &model->add<engine::Animator>();
        animator->controller = player_fixture::playerController(triggers);
        bridge = &model->add<UnitAnimator>();
        configure(*combat);
        // Starts, lets the body settle so "isGrounded" reads true, and moves the clock past the first
        // hitThreshold (the last hit counts as taken at time 0).
        world.step(15);
    }
    void build() {
        build([](PlayerCombat&) {});
    }

    /// A damageable box on the "Enemy" layer, its centre 1 m up at `x`.
    DummyTarget& target(float x, const std::string& name = "Target") {
        engine::Entity& e = world.entity(name);
        e.setLayer(engine::Layers::byName(LayerNames::Enemy));
        e.transform().setPosition(engine::Vec3(x, 1.0f, 0.0f));
        e.add<engine::BoxCollider>().setSize(engine::Vec3(0.5f));
        return e.add<DummyTarget>();
    }

    /// A press of an action, as the input manager publishes it.
    static void press(INPUTACTION action) { InputManager::CombatInputEvent(action); }
    /// One frame of horizontal input to set the facing (+1 is screen right, world -x).
    void face(DIRECTION d) {
        InputManager::InputEvent(engine::Vec2(d == DIRECTION::Right ? 1.0f : -1.0f, 0.0f));
        combat->TurnToDir(d);
        InputManager::InputEvent(engine::Vec2(0.0f));
    }
    [[nodiscard]] UNITSTATE current() const { return state->currentState; }
    [[nodiscard]] bool triggered(const std::string& name) const {
        return animator->isTriggerSet(engine::Name(name));
    }

    /// Trigger names the stub controller declares besides the player's own.
    std::vector<std::string> triggers{"Punch1",      "Punch2",     "Punch3", "Kick1",     "Kick2", "JumpKick",
                                      "GroundPunch", "GroundKick", "Swing",  "DashPunch", "Spin"};
    testing_support::TestWorld world;
    engine::Entity* player = nullptr;
    engine::Entity* model = nullptr;
    engine::RigidBody* body = nullptr;
    UnitState* state = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerCombat* combat = nullptr;
    HealthSystem* health = nullptr;
    engine::Animator* animator = nullptr;
    UnitAnimator* bridge = nullptr;
};

}  // namespace game::combat_test
