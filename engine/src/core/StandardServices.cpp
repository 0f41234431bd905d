// Installs the engine's real services. Each service adds its line here.
#include "engine/Engine.h"
#include "engine/Services.h"
#include "engine/ads/Ads.h"
#include "engine/ads/HouseAds.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void installStandardServices(Engine& engine, const ServiceOptions& options) {
    engine.setInput(InputSystem::create(options.headless));
    engine.setUi(std::make_unique<UiSystem>());
    Ads::setProvider(std::make_unique<HouseAds>(!options.headless));
}

}  // namespace engine
