// Installs the engine's real services. Each service adds its line here.
#include "engine/Engine.h"
#include "engine/Services.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void installStandardServices(Engine& engine, const ServiceOptions& options) {
    (void)options;
    // Physics is the same with or without a window.
    engine.setPhysics(std::make_unique<physics::PhysicsWorld>());
}

}  // namespace engine
