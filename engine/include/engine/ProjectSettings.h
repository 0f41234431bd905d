// The engine settings of assets/ProjectSettings.json: layer names, the layer collision matrix, advert,
// input and font settings. The engine reads the layers; each service reads its own section.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ProjectSettings {
public:
    /// The whole settings object (an empty object when the file is missing or broken).
    [[nodiscard]] static const nlohmann::json& json();
    /// Reads the settings of an assets folder and applies the layer names.
    static void load(const std::string& assetsRoot);
};

}  // namespace engine
