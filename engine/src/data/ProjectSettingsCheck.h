// Checks the whole of ProjectSettings.json when it is read, section by section, so a broken section is
// reported at start-up and not only on the run that first uses it.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ProjectSettingsCheck {
public:
    /// Logs every problem as a data error at its JSON path and removes the broken value, so the service
    /// that reads it later finds its default (and logs nothing twice). Needs the layer names applied.
    static void apply(nlohmann::json& settings, const std::string& assetsRoot);
};

}  // namespace engine
