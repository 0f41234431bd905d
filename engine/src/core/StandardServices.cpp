// Installs the engine's real services. Each service adds its line here.
#include "animation/AnimationSystem.h"
#include "engine/Engine.h"
#include "engine/Services.h"
#include "engine/ads/Ads.h"
#include "engine/ads/HouseAds.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void installStandardServices(Engine& engine, const ServiceOptions& options) {
    // Physics is the same with or without a window.
    engine.setPhysics(std::make_unique<physics::PhysicsWorld>());
    // Animation has no device: headless runs animate too, so events and root motion behave the same.
    engine.setAnimation(std::make_unique<AnimationSystem>());
    engine.setInput(InputSystem::create(options.headless));
    engine.setUi(std::make_unique<UiSystem>());
    Ads::setProvider(std::make_unique<HouseAds>(!options.headless));
}

}  // namespace engine
