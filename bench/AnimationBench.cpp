// Cost of the animation service per frame: many blocky characters, each posing eight child transforms
// from a looping clip with events, and blending between two states now and then.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/standard/StandardServices.h"

namespace {

// Builds a crowd of models, each with eight named children, a step counter and an animator, and
// times nothing but the animation service's advance over them. The clips and controller are
// written as JSON to a temporary folder that serves as the engine's asset root, so they are loaded
// through the asset system before timing starts. One controller is shared by the whole crowd, and
// a Speed parameter drives its two states.
class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    void FootStep() { ++steps; }
};

const char* const kParts[] = {"Body", "Head", "ArmL", "ArmR", "HandL", "HandR", "LegL", "LegR"};

// The swing in degrees becomes the peak of a five-key cycle: 30 gives 0, 30, 0, -30, 0 over one
// second. The two footstep events sit at 0.25 and 0.75, exactly on the peaks.
std::string clipJson(float swing) {
    std::string tracks;
    for (const char* part : kParts) {
        if (!tracks.empty()) tracks += ",";
        tracks += std::string("\"") + part + "\": {\"rotation\": {\"x\": [[0, 0], [0.25, " +
                  std::to_string(swing) + "], [0.5, 0], [0.75, " + std::to_string(-swing) +
                  "], [1, 0]]}, \"position\": {\"y\": [[0, 0], [0.5, 0.05], [1, 0]]}}";
    }
    return R"({"length": 1.0, "loop": true, "events": [{"time": 0.25, "method": "FootStep"},
               {"time": 0.75, "method": "FootStep"}], "rootMotion": {"x": [[0, 0], [1, 1]]}, "tracks": {)" +
           tracks + "}}";
}

// A temporary assets folder with a walk/run controller.
struct BenchAssets {
    std::string root = (std::filesystem::temp_directory_path() / "knockabout-animation-bench").string();
    BenchAssets() {
        std::filesystem::create_directories(root + "/Animation");
        // Each stream is a temporary, so the file is flushed and closed at the end of its
        // statement, before the engine reads it.
        std::ofstream(root + "/Animation/Walk.clip.json") << clipJson(30.0f);
        std::ofstream(root + "/Animation/Run.clip.json") << clipJson(60.0f);
        std::ofstream(root + "/Animation/Runner.controller.json") << R"({
            "parameters": [{"name": "Speed", "type": "float"}],
            "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Run", "clip": "Run", "speed": 1.5}],
            "transitions": [
                {"from": "Walk", "to": "Run", "conditions": [{"param": "Speed", "greater": 0.5}], "blendTime": 0.2},
                {"from": "Run", "to": "Walk", "conditions": [{"param": "Speed", "less": 0.5}], "blendTime": 0.2}]})";
    }
    ~BenchAssets() { std::filesystem::remove_all(root); }
};

void BM_AnimatorsPerFrame(benchmark::State& state) {
    engine::Log::setConsole(false);
    // Declared before the engine, so it is destroyed after it and the folder outlives its user.
    BenchAssets assets;
    engine::Engine engine(engine::EngineConfig{assets.root});
    engine::installStandardServices(engine, {.headless = true});
    auto controller = engine::Assets::load<engine::AnimatorController>("Runner");
    std::vector<engine::Animator*> animators;
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::Entity& model = engine.scene().createEntity("Model");
        for (const char* part : kParts) engine.scene().createEntity(part, &model);
        model.add<StepCounter>();
        auto& animator = model.add<engine::Animator>();
        animator.controller = controller;
        animator.applyRootMotion = true;
        animators.push_back(&animator);
    }
    // Drives the gait changes: at frame 60 the even-numbered animators get Speed 1, above the 0.5
    // threshold for Run; at frame 120 they get 0 and return to Walk. The odd ones are left alone.
    int frame = 0;
    for (auto _ : state) {
        // Every second, half the crowd changes gait, so blends are always running somewhere.
        if (++frame % 60 == 0)
            for (size_t i = 0; i < animators.size(); i += 2)
                animators[i]->setFloat("Speed", (frame / 60) % 2 ? 1.0f : 0.0f);
        engine.animation().advance(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Log::setConsole(true);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

// The name registered here must match the "method" text in the clip's events.
KNOCKABOUT_REFLECT(StepCounter, engine::Behaviour) {
    t.method("FootStep", &StepCounter::FootStep);
}
