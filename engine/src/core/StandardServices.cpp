// Installs the engine's real services. Each service adds its line here.
#include "engine/Engine.h"
#include "engine/Services.h"

namespace engine {

void installStandardServices(Engine& engine, const ServiceOptions& options) {
    (void)engine;
    (void)options;
}

}  // namespace engine
