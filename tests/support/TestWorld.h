// A headless engine for tests: fixed frame time, stepping by frames or seconds, small entity fixtures,
// log capture, and every process-wide registry reset before and after.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace testing_support {

struct TestWorldOptions {
    /// Assets folder; the project's own by default.
    std::string assetsRoot = KNOCKABOUT_ASSETS_DIR;
    double frameSeconds = 1.0 / 60.0;
    /// Install physics, input, animation and the other standard services (headless).
    bool standardServices = false;
    /// Start the game through its front door, as a run does (after the services, before any scene).
    bool game = true;
};

class TestWorld {
public:
    TestWorld() : TestWorld(TestWorldOptions{}) {}
    explicit TestWorld(TestWorldOptions options);
    ~TestWorld();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] engine::Scene& scene() { return engine_->scene(); }
    [[nodiscard]] engine::LogCapture& log() { return log_; }
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }

    /// Runs `frames` frames of the fixed frame time.
    void step(int frames = 1);
    /// Runs frames until `seconds` more of real (frame) time have passed.
    void advance(double seconds);
    /// A new active root entity (or a child of `parent`).
    engine::Entity& entity(const std::string& name = "Entity", engine::Entity* parent = nullptr);
    /// A new entity holding one component of type T.
    template <class T, class... Args>
    T& spawnWith(const std::string& name, Args&&... args) {
        return entity(name).add<T>(std::forward<Args>(args)...);
    }

private:
    engine::LogCapture log_;
    double frameSeconds_;
    std::unique_ptr<engine::Engine> engine_;
};

/// Writes a file under a fresh temporary assets folder; the folder is removed with the object.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    void write(const std::string& relativePath, const std::string& text);
    [[nodiscard]] const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace testing_support
