// The frame. Every step of the engine happens here, in this order, once per call of frame().
#include "engine/Engine.h"

#include <algorithm>

#include "BackgroundTask.h"
#include "DelayedCalls.h"
#include "Routines.h"
#include "data/Loader.h"
#include "data/PreparedScene.h"
#include "engine/Assets.h"
#include "engine/Game.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// A long hitch (a breakpoint, a slow load) must not fast-forward the game.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr double kStepEpsilon = 1e-9;
// Assets of a prepared scene loaded each frame until it loads: a controller with its clips costs about a
// millisecond.
constexpr size_t kPreparedAssetsPerFrame = 2;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      assets_(std::make_unique<Assets>(config_.assetsRoot)),
      routines_(std::make_unique<Routines>(clock_)),
      calls_(std::make_unique<DelayedCalls>(clock_)),
      physics_(std::make_unique<PhysicsService>()),
      input_(std::make_unique<InputService>()),
      ui_(std::make_unique<UiService>()),
      animation_(std::make_unique<AnimationService>()),
      render_(std::make_unique<RenderService>()),
      audio_(std::make_unique<AudioService>()) {
    g_current = this;
    // Types register before main, when nothing can log yet; their problems are told here, as data errors.
    TypeRegistry::reportProblems();
    ProjectSettings::load(config_.assetsRoot);
    scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    // The world goes first, while the services its components talk to still exist.
    scene_.reset();
    routines_->clear();
    // Nothing of the world is left to call into the game's state as it lets go of it.
    if (game_) game_->shutdown(*this);
    game_.reset();
    if (g_current == this) g_current = nullptr;
}

void Engine::startGame(std::unique_ptr<Game> game) {
    game_ = std::move(game);
    if (game_) game_->start(*this);
}

Engine& Engine::current() {
    return *g_current;
}
Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::frame(double realSeconds) {
    Scene& world = *scene_;
    inFrame_ = true;
    profile_.beginFrame();

    // 1. Time.
    advanceClock(realSeconds);
    profile_.endStep(1);

    // 2. Pending starts.
    world.runPendingStarts();
    profile_.endStep(2);

    // 3. Fixed steps: behaviours, physics, triggers, routines waiting for a fixed step.
    runFixedSteps();
    profile_.endStep(3);

    // 4. Input.
    input_->poll();
    profile_.endStep(4);

    // 5. UI pointer events.
    ui_->dispatchPointerEvents();
    profile_.endStep(5);

    // 6. Update.
    world.runPendingStarts();
    world.runPhase(kPhaseUpdate);
    profile_.endStep(6);

    // 7. Delayed calls that are due, then routines waiting for a frame or for time.
    calls_->runDue();
    routines_->resumeFrame();
    profile_.endStep(7);

    // 8. Animators.
    animation_->advance(clock_.delta);
    profile_.endStep(8);

    // 9. Late update.
    world.runPendingStarts();
    world.runPhase(kPhaseLateUpdate);
    profile_.endStep(9);

    // 10. Render and audio.
    render_->render();
    audio_->update(clock_.unscaledDelta);
    profile_.endStep(10);

    // 11. End of frame: routines waiting for it, destruction, a requested scene load.
    routines_->resumeEndOfFrame();
    world.processDestroyQueue();
    inFrame_ = false;
    finishSceneLoad();
    profile_.endStep(11);
}

void Engine::advanceClock(double realSeconds) {
    const double unscaled = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
    const double scaled = clock_.gameTimeHeld ? 0.0 : unscaled * clock_.timeScale;
    clock_.unscaledDelta = static_cast<float>(unscaled);
    clock_.delta = static_cast<float>(scaled);
    clock_.gameTime += scaled;
    clock_.realTime += std::max(0.0, realSeconds);
    clock_.accumulator += scaled;
    ++clock_.frameCount;
}

void Engine::runFixedSteps() {
    int steps = 0;
    while (clock_.accumulator + kStepEpsilon >= clock_.fixedDelta && steps < kMaxFixedStepsPerFrame) {
        clock_.accumulator -= clock_.fixedDelta;
        clock_.fixedTime += clock_.fixedDelta;
        ++clock_.fixedStepCount;
        ++steps;
        scene_->runPendingStarts();
        clock_.inFixedStep = true;
        scene_->runPhase(kPhaseFixedStep);
        physics_->step(clock_.fixedDelta);
        physics_->dispatchTriggers();
        routines_->resumeFixedStep();
        clock_.inFixedStep = false;
    }
    // Steps the frame could not fit are dropped rather than carried into later frames.
    if (clock_.accumulator + kStepEpsilon >= clock_.fixedDelta || clock_.accumulator < 0.0)
        clock_.accumulator = 0.0;
}

void Engine::requestSceneLoad(std::string_view name) {
    pendingScene_ = std::string(name);
}

bool Engine::loadSceneNow(std::string_view name) {
    std::string path;
    if (!data::findScene(config_.assetsRoot, name, path)) return false;
    // Inside a frame the world is being walked; unloading it now would free the caller under its feet.
    if (inFrame_) {
        requestSceneLoad(name);
        return true;
    }
    scene_->unloadAllButKept();
    activeScene_ = std::string(name);
    buildScene(path, "scenes/" + std::string(name) + ".json");
    if (game_) game_->sceneLoaded(*this, activeScene_);
    return true;
}

void Engine::prepareScene(std::string_view name) {
    if (!Assets::isSafeName(name)) return;
    std::string path = config_.assetsRoot + "/scenes/" + std::string(name) + ".json";
    if (prepared_ && prepared_->path() == path) return;
    if (prepared_) destroyInBackground(std::move(prepared_));
    if (Assets::isFile(path)) prepared_ = std::make_unique<data::PreparedScene>(std::move(path));
}

// The scene's parsed file comes from its preparation when there was one; either way the tree is freed on
// the background thread. The scene it names to read ahead starts preparing before it is built, so the
// parse runs beside the build.
void Engine::buildScene(const std::string& path, const std::string& file) {
    nlohmann::json root;
    std::unique_ptr<data::PreparedScene> prepared = std::move(prepared_);
    const bool parsed =
        (prepared && prepared->path() == path && prepared->take(root)) || readJsonFile(path, file, root);
    if (parsed && root.is_object())
        if (const auto next = root.find("prepare"); next != root.end() && next->is_string())
            prepareScene(next->get<std::string>());
    if (parsed) data::loadSceneTree(*scene_, root, file);
    if (prepared) destroyInBackground(std::move(prepared));
    destroyInBackground(std::move(root));
}

void Engine::finishSceneLoad() {
    if (pendingScene_.empty()) {
        if (prepared_) prepared_->loadAssets(*assets_, kPreparedAssetsPerFrame);
        return;
    }
    const std::string name = std::exchange(pendingScene_, {});
    // The game asked for a scene its content does not have: playing on in the old one would leave a game
    // nobody can finish.
    if (!loadSceneNow(name)) {
        Log::dataError("scenes", "", "the next scene " + quote(name) + " cannot be loaded; the run ends");
        requestQuit();
    }
}

}  // namespace engine
