// Feeds arbitrary bytes to the engine as its ProjectSettings.json, in a copy of the fuzz assets folder, and
// loads a scene that uses its sections (layers, physics, audio): it must log and carry on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resets.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"

namespace {
// A copy of the fuzz assets folder whose settings file each input replaces; removed at exit.
struct AssetsCopy {
    std::string root;
    AssetsCopy() {
        namespace fs = std::filesystem;
        const fs::path dir =
            fs::temp_directory_path() / ("knockabout-fuzz-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(KNOCKABOUT_FUZZ_ASSETS_DIR, dir, fs::copy_options::recursive);
        root = dir.string();
    }
    ~AssetsCopy() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

const std::string& root() {
    static const AssetsCopy copy;
    return copy.root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (engine::Log::setConsole(false), true);
    std::ofstream(root() + "/ProjectSettings.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Resets::runAll();
    engine::Random::seed(0);
    {
        engine::Engine engine({root()});
        engine::installStandardServices(engine, {.headless = true});
        engine.startGame(std::make_unique<game::KnockaboutGame>());
        engine.loadSceneNow("Settings");
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 30.0);
    }
    engine::Resets::runAll();
    engine::Log::reset();
    return 0;
}
