// The content check: every scene is loaded (its creation hooks run, so the roles of what it spawns are
// checked), the settings read at start-up, every template spawned once, and every controller, clip,
// sound, picture and advert list read. Each data error becomes one line "FILE:JSON-PATH: error: REASON".
#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Run.h"
#include "engine/Asset.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/AdCatalog.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"

#ifndef KNOCKABOUT_ASSETS_DIR
#define KNOCKABOUT_ASSETS_DIR "assets"
#endif

namespace app {
namespace {
namespace fs = std::filesystem;

// The names of the files in `folder` that end in `extension`, sorted, without the extension.
std::vector<std::string> namesIn(const std::string& root, const char* folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root + "/" + folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > extension.size() && file.ends_with(extension))
            names.push_back(file.substr(0, file.size() - extension.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Reads every asset of a kind, as a T (one name may be a template and a controller); a template is also
// spawned, so its fields are loaded and its roles checked.
template <class T>
void loadAll(engine::Engine& engine, const char* folder, const std::string& extension) {
    for (const std::string& name : namesIn(engine.assets().root(), folder, extension)) {
        const auto asset = engine::Assets::tryLoad<T>(name);
        if constexpr (std::is_same_v<T, engine::Template>)
            if (asset) engine.scene().spawn(asset.get());
    }
}

void print(const engine::DataErrorRecord& e) {
    std::string line = e.file;
    if (!e.jsonPath.empty() && e.jsonPath != "/") line += ":" + e.jsonPath;
    line += ": error: " + e.reason + "\n";
    std::fputs(line.c_str(), stdout);
}
}  // namespace

int checkContent(const Options& options) {
    engine::LogCapture log;
    engine::Log::setConsole(false);
    {
        engine::Engine engine({options.assetsDir.empty() ? KNOCKABOUT_ASSETS_DIR : options.assetsDir});
        engine::installStandardServices(engine, {.headless = true});
        engine.startGame(std::make_unique<game::KnockaboutGame>());
        for (const std::string& scene : namesIn(engine.assets().root(), "scenes", ".json")) engine.loadSceneNow(scene);
        loadAll<engine::Template>(engine, "Resources", ".json");
        loadAll<engine::TextAsset>(engine, "Resources", ".txt");
        loadAll<engine::AnimatorController>(engine, "Animation", ".controller.json");
        loadAll<engine::AnimationClip>(engine, "Animation", ".clip.json");
        loadAll<engine::AudioClip>(engine, "Audio", ".sound.json");
        loadAll<engine::AudioClip>(engine, "Audio", ".wav");
        loadAll<engine::Texture>(engine, "Textures", ".png");
        loadAll<engine::AdCatalog>(engine, "ads", ".json");
    }
    engine::Log::setConsole(true);
    for (const engine::DataErrorRecord& e : log.dataErrors()) print(e);
    std::fflush(stdout);
    return log.dataErrors().empty() ? kExitOk : kExitDataErrors;
}

}  // namespace app
