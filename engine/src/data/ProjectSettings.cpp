// assets/ProjectSettings.json: read once when an engine starts.
#include "engine/ProjectSettings.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "ProjectSettingsCheck.h"
#include "engine/JsonFile.h"
#include "engine/Layers.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Built on first use, so it can be called before load() has run; it starts as an empty object,
// which makes every section look absent and leaves the defaults in place.
nlohmann::json& settings() {
    static nlohmann::json s = nlohmann::json::object();
    return s;
}

void applyLayers(const nlohmann::json& layers, const std::string& file) {
    if (!layers.is_array() || layers.size() > Layers::kCount)
        return Log::dataError(file, "/layers", "expected an array of at most 32 layer names");
    // The position in the array is the layer number, so a bad entry is skipped without shifting
    // the rest: ["A", 5, "B"] names layers 0 and 2.
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].is_string()) {
            Log::dataError(file, "/layers/" + std::to_string(i), "expected a layer name");
            continue;
        }
        Layers::setName(static_cast<int>(i), layers[i].get<std::string>());
    }
}
}  // namespace

const nlohmann::json& ProjectSettings::json() {
    return settings();
}

// The pointer leads into the shared settings object, so it must not be kept across another load(),
// which replaces that object.
const nlohmann::json* ProjectSettings::section(const std::string& name) {
    const auto it = settings().find(name);
    if (it == settings().end()) return nullptr;
    if (!it->is_object()) {
        Log::dataError(kFile, "/" + name, "expected an object");
        return nullptr;
    }
    return &*it;
}

void ProjectSettings::load(const std::string& assetsRoot) {
    const std::string file = "ProjectSettings.json";
    const std::string path = assetsRoot + "/" + file;
    // Both are cleared before the file is looked for, so each early return below leaves defaults
    // and nothing from a previous load.
    settings() = nlohmann::json::object();
    Layers::reset();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::info("no " + file + " in " + assetsRoot + "; using the default settings");
        return;
    }
    nlohmann::json read;
    if (!readJsonFile(path, file, read)) return;
    if (!read.is_object()) return Log::dataError(file, "/", "expected an object");
    settings() = std::move(read);
    // Layers are named before the check runs, because its physics part looks up layer names.
    if (auto it = settings().find("layers"); it != settings().end()) applyLayers(*it, file);
    ProjectSettingsCheck::apply(settings(), assetsRoot);
}

}  // namespace engine
