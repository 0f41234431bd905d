// Shared fixture of the player tests: a headless world with scripted keyboard input, a ground box on the
// "Environment" layer, and a player built in code (root with rigid body, capsule, UnitState,
// PlayerMovement, HealthSystem; a model child with an animator and UnitAnimator).
//
// For the combat tests too: pass PlayerFixtureOptions::extraComponents to add PlayerCombat (it is added
// after PlayerMovement, before HealthSystem) and `triggers` for the attack records' animation triggers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "support/TestWorld.h"

namespace player_fixture {

/// How the fixture builds its world and player.
struct PlayerFixtureOptions {
    /// One fixed step (0.02 s) per frame by default, so frames and physics steps line up.
    double frameSeconds = 0.02;
    /// Animation triggers declared on the model's controller besides the locomotion and reaction ones.
    std::vector<std::string> triggers;
    /// Adds further components to the player's root (PlayerCombat), after PlayerMovement.
    std::function<void(engine::Entity& root)> extraComponents;
};

/// The player's parts, as built.
struct Player {
    engine::Entity* root = nullptr;
    engine::Entity* model = nullptr;
    engine::RigidBody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    game::UnitState* state = nullptr;
    game::PlayerMovement* movement = nullptr;
    game::HealthSystem* health = nullptr;
    engine::Animator* animator = nullptr;
    game::UnitAnimator* bridge = nullptr;
};

/// A controller with one empty state that declares every parameter the player's code sets.
inline std::shared_ptr<engine::AnimatorController> playerController(const std::vector<std::string>& extra) {
    using engine::ParameterKind;
    namespace P = game::AnimParams;
    auto controller = std::make_shared<engine::AnimatorController>();
    const auto add = [&](const char* name, ParameterKind kind) {
        engine::AnimatorParameter p;
        p.name = engine::Name(name);
        p.kind = kind;
        controller->parameters.push_back(p);
    };
    for (const char* b :
         {P::isGrounded, P::Falling, P::JumpInProgress, P::JumpKickActive, P::Defend, P::Death})
        add(b, ParameterKind::Bool);
    add(P::MovementSpeed, ParameterKind::Float);
    for (const char* t : {P::JumpUp, P::Pickup, P::Hit1, P::Hit2, P::KnockDown_Up, P::KnockDown_Down,
                          P::KnockDown_End, P::StandUp})
        add(t, ParameterKind::Trigger);
    for (const std::string& t : extra) add(t.c_str(), ParameterKind::Trigger);
    controller->states.emplace_back();
    controller->states.back().name = "Idle";
    controller->file = "Animation/Player.controller.json";
    return controller;
}

class PlayerFixture : public ::testing::Test {
protected:
    explicit PlayerFixture(PlayerFixtureOptions options = {})
        : world({.frameSeconds = options.frameSeconds, .standardServices = true}) {
        ground = &box("Ground", engine::Vec3(0.0f, -0.5f, 0.0f), engine::Vec3(60.0f, 1.0f, 20.0f));
        input = &world.spawnWith<game::InputManager>("InputManager");
        player = makePlayer(options);
        // The manager forces the keyboard off at its start; switch it on afterwards.
        world.step();
        input->UseKeyboardInput = true;
    }

    /// A static box on "Environment" (ground or wall).
    engine::Entity& box(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
        engine::Entity& e = world.entity(name);
        e.setLayer(engine::Layers::byName(game::LayerNames::Environment));
        e.transform().setPosition(centre);
        e.add<engine::BoxCollider>().setSize(size);
        return e;
    }

    /// The main camera at `position`, looking along world -z as the game camera does.
    engine::Camera& camera(engine::Vec3 position) {
        engine::Entity& e = world.entity("Camera");
        e.setTag("MainCamera");
        e.transform().setPosition(position);
        e.transform().lookAlong(engine::Vec3(0.0f, 0.0f, -1.0f));
        return e.add<engine::Camera>();
    }

    /// Runs frames until `done` holds or `maxFrames` have run; whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world.step();
        }
        return done();
    }

    [[nodiscard]] game::UNITSTATE state() const { return player.state->currentState; }
    [[nodiscard]] engine::Vec3 position() const { return player.root->transform().position(); }

    testing_support::TestWorld world;
    engine::ScriptedInput& in = *engine::ScriptedInput::install();
    engine::Entity* ground = nullptr;
    game::InputManager* input = nullptr;
    Player player;

    /// A player as the fixture builds its own (a second one for the two-player tests).
    Player makePlayer(const PlayerFixtureOptions& options, const std::string& name = "Player") {
        Player p;
        p.root = &world.entity(name);
        p.root->setTag(game::Tags::Player);
        p.root->setLayer(engine::Layers::byName(game::LayerNames::Player));
        p.body = &p.root->add<engine::RigidBody>();
        p.body->setFreezeRotation(true);
        p.capsule = &p.root->add<engine::CapsuleCollider>();
        p.capsule->setRadius(0.3f);
        p.capsule->setHeight(1.8f);
        p.capsule->setCenter(engine::Vec3(0.0f, 0.9f, 0.0f));
        p.capsule->setFriction(0.0f);
        p.state = &p.root->add<game::UnitState>();
        p.movement = &p.root->add<game::PlayerMovement>();
        p.movement->CollisionLayer = engine::LayerMask::of({game::LayerNames::Environment});
        if (options.extraComponents) options.extraComponents(*p.root);
        p.health = &p.root->add<game::HealthSystem>();
        p.model = &world.entity("Model", p.root);
        p.animator = &p.model->add<engine::Animator>();
        p.animator->controller = playerController(options.triggers);
        p.bridge = &p.model->add<game::UnitAnimator>();
        return p;
    }
};

}  // namespace player_fixture
