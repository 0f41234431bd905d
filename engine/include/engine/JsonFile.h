// Reading JSON data files: any failure (a missing file, bad syntax, a number too large) is one logged
// data error naming the file, never an exception.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Parses `text`; on failure logs "FILE: malformed JSON: ..." and returns false.
bool parseJson(std::string_view text, const std::string& file, nlohmann::json& out);
/// Reads and parses the file at `path` (`file` names it in messages); false, logged, on failure.
bool readJsonFile(const std::string& path, const std::string& file, nlohmann::json& out);

}  // namespace engine
