#include "ParseJson.h"

#include "engine/Log.h"

namespace engine::data {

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

}  // namespace engine::data
