// JSON parsing that turns every failure into one logged data error.
#include "engine/JsonFile.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {

size_t jsonNestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool parseJson(std::string_view text, const std::string& file, nlohmann::json& out) {
    // Copying, comparing and printing a JSON value recurse on its nesting, as do readers of data: a
    // deeper file is refused before it is parsed, so nothing downstream runs out of stack.
    if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        Log::dataError(file, "",
                       "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Parse errors, and numbers too large for a double.
        Log::dataError(file, "", std::string("malformed JSON: ") + e.what());
        return false;
    }
}

bool readJsonFileQuietly(const std::string& path, nlohmann::json& out) {
    std::string text;
    std::string error;
    if (!Assets::readFile(path, text, kMaxJsonBytes, error)) return false;
    if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) return false;
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool readJsonFile(const std::string& path, const std::string& file, nlohmann::json& out) {
    std::string text;
    std::string error;
    if (!Assets::readFile(path, text, kMaxJsonBytes, error)) {
        Log::dataError(file, "", error);
        return false;
    }
    return parseJson(text, file, out);
}

}  // namespace engine
