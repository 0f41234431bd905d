// The engine: owns the world, the clocks, routines, delayed calls, assets and services, and runs one
// frame at a time. There is one engine per process at a time; Engine::current() finds it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/FrameProfile.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace engine {

class Scene;
class Assets;
class Game;
class Routines;
class DelayedCalls;

struct EngineConfig {
    /// Folder holding scenes/, Resources/ and ProjectSettings.json.
    std::string assetsRoot;
};

namespace data {
class PreparedScene;
}

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine; only valid while one exists.
    [[nodiscard]] static Engine& current();
    [[nodiscard]] static Engine* currentOrNull();

    /// Plugs the game in and runs its start-up; the engine then calls its scene-loaded hook after every load
    /// and its shutdown when the engine goes.
    void startGame(std::unique_ptr<Game> game);
    /// The game plugged in, or none.
    [[nodiscard]] Game* game() { return game_.get(); }

    /// Runs one frame of `realSeconds` of real time.
    void frame(double realSeconds);

    [[nodiscard]] Scene& scene() { return *scene_; }
    [[nodiscard]] Clock& clock() { return clock_; }
    [[nodiscard]] Assets& assets() { return *assets_; }
    [[nodiscard]] Routines& routines() { return *routines_; }
    [[nodiscard]] DelayedCalls& delayedCalls() { return *calls_; }
    [[nodiscard]] const EngineConfig& config() const { return config_; }
    /// Wall-clock time of each frame step, measured while switched on (--profile, the F3 overlay).
    [[nodiscard]] FrameProfile& profile() { return profile_; }

    /// Asks for a scene to be loaded at the end of this frame; the last request of a frame wins.
    void requestSceneLoad(std::string_view name);
    /// Reads and parses a scene's file ahead, on a background thread, so that loading it later costs its
    /// frame only the building: a hint, given as a fade to the scene begins. Nothing else changes; a
    /// scene prepared but not loaded next is dropped.
    void prepareScene(std::string_view name);
    /// Loads a scene now (start-up and tests; inside a frame it waits for the frame's end); false, with a
    /// logged message, when it does not exist.
    bool loadSceneNow(std::string_view name);
    /// Asks the driver to end the run after this frame (a quit from the game, a signal to stop).
    void requestQuit() { quitRequested_ = true; }
    /// Whether the run has been asked to end.
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    /// Name of the loaded scene ("" before the first load).
    [[nodiscard]] const std::string& activeSceneName() const { return activeScene_; }

    [[nodiscard]] PhysicsService& physics() { return *physics_; }
    [[nodiscard]] InputService& input() { return *input_; }
    [[nodiscard]] UiService& ui() { return *ui_; }
    [[nodiscard]] AnimationService& animation() { return *animation_; }
    [[nodiscard]] RenderService& render() { return *render_; }
    [[nodiscard]] AudioService& audio() { return *audio_; }
    void setPhysics(std::unique_ptr<PhysicsService> s) { physics_ = std::move(s); }
    void setInput(std::unique_ptr<InputService> s) { input_ = std::move(s); }
    void setUi(std::unique_ptr<UiService> s) { ui_ = std::move(s); }
    void setAnimation(std::unique_ptr<AnimationService> s) { animation_ = std::move(s); }
    void setRender(std::unique_ptr<RenderService> s) { render_ = std::move(s); }
    void setAudio(std::unique_ptr<AudioService> s) { audio_ = std::move(s); }

private:
    void advanceClock(double realSeconds);
    void runFixedSteps();
    void finishSceneLoad();
    void buildScene(const std::string& path, const std::string& file);

    EngineConfig config_;
    Clock clock_;
    FrameProfile profile_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<DelayedCalls> calls_;
    std::unique_ptr<PhysicsService> physics_;
    std::unique_ptr<InputService> input_;
    std::unique_ptr<UiService> ui_;
    std::unique_ptr<AnimationService> animation_;
    std::unique_ptr<RenderService> render_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Game> game_;
    std::string activeScene_;
    std::string pendingScene_;
    std::unique_ptr<data::PreparedScene> prepared_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
