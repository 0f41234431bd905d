// A scene's file read and parsed ahead, on the background thread, while the scene before still plays
// (its fade out), and the assets it names ("@Name") loaded a few a frame once it is parsed: the frame
// that loads it then only builds it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BackgroundTask.h"

namespace engine {
class Assets;
}

namespace engine::data {

class PreparedScene {
public:
    /// Starts reading the scene file at `path`.
    explicit PreparedScene(std::string path);

    [[nodiscard]] const std::string& path() const { return path_; }
    /// Moves the parsed file into `out`: true when it parsed and the file has not changed since it was read.
    /// False otherwise, logging nothing: the caller reads the file itself and meets its problems then.
    bool take(nlohmann::json& out);
    /// Once the file is parsed, loads up to `count` more of the assets it names, and of those the templates
    /// among them name (a frame's share; the build then finds them loaded). Loading an asset changes
    /// nothing but the asset cache.
    void loadAssets(Assets& assets, size_t count);

private:
    // When a file was written and how long it was: a file changed meanwhile is read again.
    struct Stamp {
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Parsed {
        bool ok = false;
        Stamp stamp;
        nlohmann::json root;
        // The asset names it holds, each once, in file order.
        std::vector<std::string> references;
    };
    static bool stampOf(const std::string& path, Stamp& out);

    std::string path_;
    BackgroundTask<Parsed> task_;
    /// The names to load: the file's, then those of the templates among them as they load.
    std::vector<std::string> references_;
    /// Every "@Name" met, so each name is loaded once.
    std::set<std::string> seen_;
    bool referencesTaken_ = false;
    size_t loaded_ = 0;
};

}  // namespace engine::data
