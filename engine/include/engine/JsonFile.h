// Reading JSON data files: any failure (a missing file, bad syntax, a number too large) is one logged
// data error naming the file, never an exception.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Largest JSON or text data file read (scenes, templates, settings, controllers, clips, sounds).
constexpr size_t kMaxJsonBytes = size_t{16} << 20;
/// Deepest nesting of arrays and objects a JSON text may have.
constexpr size_t kMaxJsonDepth = 256;

/// The deepest nesting of arrays and objects in `text`, strings skipped; stops counting past `limit`.
[[nodiscard]] size_t jsonNestingDepth(std::string_view text, size_t limit);
/// Parses `text`; on failure (bad syntax, nested deeper than kMaxJsonDepth) logs "FILE: ..." and returns
/// false.
bool parseJson(std::string_view text, const std::string& file, nlohmann::json& out);
/// Reads and parses the file at `path` (`file` names it in messages): a regular file of at most
/// kMaxJsonBytes; false, logged, on failure.
bool readJsonFile(const std::string& path, const std::string& file, nlohmann::json& out);
/// As readJsonFile, logging nothing: for work done ahead, whose failures are met again, and told, when
/// the file is read for real. Safe off the main thread.
bool readJsonFileQuietly(const std::string& path, nlohmann::json& out);

}  // namespace engine
