// Feeds arbitrary bytes to the scene loader, as a scene and as a template, in an engine with the standard
// services over a small assets folder (templates, sounds, controllers, clips, pictures, settings), then
// runs a few frames: it must log and carry on, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/Loader.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (engine::Log::setConsole(false), true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Resets::runAll();
    engine::Random::seed(0);
    {
        engine::Engine engine({KNOCKABOUT_FUZZ_ASSETS_DIR});
        engine::installStandardServices(engine, {.headless = true});
        engine.startGame(std::make_unique<game::KnockaboutGame>());
        engine::data::loadSceneText(engine.scene(), text, "fuzz.json");
        if (auto templ = engine::Template::fromText(text, "Resources/fuzz.json"))
            engine.scene().spawn(templ.get());
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 30.0);
    }
    engine::Resets::runAll();
    engine::Log::reset();
    return 0;
}
