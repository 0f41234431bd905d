// --watch in a window: twice a second it looks at the files of the assets folder, and when one changed it
// checks the content (knockabout --check, as its own process) and reloads the running scene, or, when
// the new content is broken, shows the checker's findings over the game instead, until they are fixed.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
class UiDrawList;
}  // namespace engine

namespace app {

class ContentWatch {
public:
    explicit ContentWatch(engine::Engine& engine);
    /// Runs after every frame.
    void afterFrame();
    /// What the last check found; empty when the content is sound.
    [[nodiscard]] const std::vector<std::string>& findings() const { return findings_; }

private:
    using Stamps = std::map<std::string, std::filesystem::file_time_type>;
    [[nodiscard]] Stamps scan() const;
    [[nodiscard]] std::vector<std::string> check() const;
    void reload();
    void draw(engine::UiDrawList& list) const;

    engine::Engine& engine_;
    std::string root_;
    Stamps stamps_;
    std::chrono::steady_clock::time_point nextLook_;
    std::vector<std::string> findings_;
};

}  // namespace app
