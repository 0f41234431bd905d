// Parsing JSON text from a data file: any failure is one logged data error, never an exception.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::data {

/// Parses `text`; on failure logs "FILE: malformed JSON: ..." and returns false.
bool parseJson(std::string_view text, const std::string& file, nlohmann::json& out);

}  // namespace engine::data
