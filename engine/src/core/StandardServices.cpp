// Installs the engine's real services. Each service adds its line here.
#include "engine/Engine.h"
#include "engine/Services.h"
#include "physics/PhysicsWorld.h"

#include "animation/AnimationSystem.h"

namespace engine {

void installStandardServices(Engine& engine, const ServiceOptions& options) {
    (void)options;
    // Physics is the same with or without a window.
    engine.setPhysics(std::make_unique<physics::PhysicsWorld>());
    // Animation has no device: headless runs animate too, so events and root motion behave the same.
    engine.setAnimation(std::make_unique<AnimationSystem>());
}

}  // namespace engine
