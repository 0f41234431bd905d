// The content check: every scene is loaded (its creation hooks run, so the roles of what it spawns are
// checked), the settings read at start-up, every template spawned once, and every controller, clip,
// sound, picture and advert list read. Each data error becomes one line "FILE:JSON-PATH: error: REASON".
#include "app/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ContentRules.h"
#include "app/Run.h"
#include "engine/Asset.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/AdCatalog.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"
#include "game/core/GameNames.h"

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
void loadAll(engine::Engine& engine, const char* folder, const std::string& extension, ContentRules& rules) {
    for (const std::string& name : namesIn(engine.assets().root(), folder, extension)) {
        const auto asset = engine::Assets::tryLoad<T>(name);
        if constexpr (std::is_same_v<T, engine::Template>)
            if (asset)
                if (const engine::Entity* e = engine.scene().spawn(asset.get()))
                    rules.look(*e, asset->file());
    }
}

// Loads every scene in turn and looks at all it holds (the interface kept from an earlier one too).
void loadScenes(engine::Engine& engine, ContentRules& rules) {
    for (const std::string& scene : namesIn(engine.assets().root(), "scenes", ".json")) {
        if (!engine.loadSceneNow(scene)) continue;
        for (const auto& e : engine.scene().entities())
            if (!e->parent()) rules.look(*e, "scenes/" + scene + ".json");
    }
}

// Every string of a JSON value, with a leading "@" dropped: the names data gives.
void collectNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        out.insert(s.starts_with("@") ? s.substr(1) : s);
    } else if (j.is_structured()) {
        for (const auto& item : j) collectNames(item, out);
    }
}

// The templates nothing names: no file of the folder, nor the game's code (the templates a level creates,
// the pause menu, the hit effect). Legal, but most likely a name mistyped where it is used.
std::vector<std::string> unusedTemplates(const std::string& root) {
    std::set<std::string> named = {game::ResourceNames::AudioPlayer,
                                   game::ResourceNames::InputManager,
                                   game::ResourceNames::UI,
                                   game::ResourceNames::GameCamera,
                                   game::ResourceNames::HitEffect,
                                   game::ResourceNames::GameSettings,
                                   "PauseMenu"};
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string text;
        nlohmann::json j;
        if (engine::Assets::readFile(entry.path().string(), text) && engine::parseJson(text, "", j))
            collectNames(j, named);
    }
    std::vector<std::string> unused;
    for (const std::string& name : namesIn(root, "Resources", ".json"))
        if (!named.contains(name)) unused.push_back("Resources/" + name + ".json");
    return unused;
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
        ContentRules rules;
        // Templates first: what a scene spawns from one is then told at the template's file.
        loadAll<engine::Template>(engine, "Resources", ".json", rules);
        loadScenes(engine, rules);
        loadAll<engine::TextAsset>(engine, "Resources", ".txt", rules);
        loadAll<engine::AnimatorController>(engine, "Animation", ".controller.json", rules);
        loadAll<engine::AnimationClip>(engine, "Animation", ".clip.json", rules);
        loadAll<engine::AudioClip>(engine, "Audio", ".sound.json", rules);
        loadAll<engine::AudioClip>(engine, "Audio", ".wav", rules);
        loadAll<engine::Texture>(engine, "Textures", ".png", rules);
        loadAll<engine::AdCatalog>(engine, "ads", ".json", rules);
        rules.finish();
    }
    engine::Log::setConsole(true);
    for (const engine::DataErrorRecord& e : log.dataErrors()) print(e);
    const std::string root = options.assetsDir.empty() ? KNOCKABOUT_ASSETS_DIR : options.assetsDir;
    for (const std::string& file : unusedTemplates(root))
        std::fputs((file + ": warning: no scene, template or game code uses this template\n").c_str(),
                   stdout);
    std::fflush(stdout);
    return log.dataErrors().empty() ? kExitOk : kExitDataErrors;
}

}  // namespace app
