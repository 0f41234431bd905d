// JSON parsing that turns every failure into one logged data error.
#include "engine/JsonFile.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {

bool parseJson(std::string_view text, const std::string& file, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, and numbers too large for a double.
        Log::dataError(file, "", std::string("malformed JSON: ") + e.what());
        return false;
    }
}

bool readJsonFile(const std::string& path, const std::string& file, nlohmann::json& out) {
    std::string text;
    if (!Assets::readFile(path, text)) {
        Log::dataError(file, "", "cannot read the file");
        return false;
    }
    return parseJson(text, file, out);
}

}  // namespace engine
