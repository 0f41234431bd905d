// Feeds arbitrary bytes to the scene loader: it must log and carry on, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/Loader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (engine::Log::setConsole(false), true);
    engine::Engine engine({"/nonexistent-assets"});
    engine::data::loadSceneText(engine.scene(), std::string_view(reinterpret_cast<const char*>(data), size),
                                "fuzz.json");
    engine.frame(1.0 / 60.0);
    engine::Log::reset();
    return 0;
}
