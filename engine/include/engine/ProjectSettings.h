// The engine settings of assets/ProjectSettings.json: layer names, the layer collision matrix, advert,
// input and font settings. The engine reads the layers; each service reads its own section.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ProjectSettings {
public:
    /// The settings file's name, for messages.
    static constexpr const char* kFile = "ProjectSettings.json";
    /// The whole settings object (an empty object when the file is missing or broken).
    [[nodiscard]] static const nlohmann::json& json();
    /// One service's section; null when there is none, or (with a logged data error) when it is not an
    /// object.
    [[nodiscard]] static const nlohmann::json* section(const std::string& name);
    /// Reads the settings of an assets folder and applies the layer names.
    static void load(const std::string& assetsRoot);
};

}  // namespace engine
