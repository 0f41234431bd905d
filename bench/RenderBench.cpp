// Rendering cost of a level-sized scene (300 meshes, blob shadows, UI on top) at 1280×720, measured
// frame about frame with a bare clear-and-swap of the same surface, off-screen. Run with Mesa's software
// renderer limited to two threads (set here unless LP_NUM_THREADS is already set).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kMeshes = 300;

MeshRenderer& addMesh(Scene& scene, MeshShape shape, Vec3 position, Vec3 scale, Color color) {
    Entity& e = scene.createEntity("Mesh");
    e.transform().setPosition(position);
    e.transform().setLocalScale(scale);
    MeshRenderer& m = e.add<MeshRenderer>();
    m.mesh = shape;
    m.color = color;
    return m;
}

// A street as the game's camera sees it: a floor, then props and units with blob shadows. Packed, every
// mesh is in view (the worst case: nothing is culled); spread, they line an 80 m street and the camera
// sees about a quarter of them, as in play.
void buildLevel(Scene& scene, bool spread) {
    Entity& cam = scene.createEntity("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0, 4, 9));
    cam.transform().setRotation(math::fromEuler(Vec3(18, 180, 0)));
    cam.add<Camera>().fieldOfView = 50.0f;
    Entity& sun = scene.createEntity("Sun");
    sun.transform().setRotation(math::fromEuler(Vec3(50, -30, 0)));
    sun.add<Light>();
    addMesh(scene, MeshShape::Box, Vec3(0, -0.5f, -4), Vec3(spread ? 84.0f : 40.0f, 1, 14),
            {0.55f, 0.58f, 0.5f, 1.0f});
    const int columns = spread ? 60 : 20;
    const float dx = spread ? 1.35f : 0.9f;
    const float dz = spread ? 1.8f : 0.7f;
    int made = 1;
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule};
    for (int i = 0; made < kMeshes; ++i) {
        const float x = (static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f) * dx;
        const float z = -0.5f - static_cast<float>(i / columns) * dz;
        const MeshShape shape = shapes[i % 4];
        const Color c{0.3f + 0.1f * static_cast<float>(i % 5), 0.4f, 0.8f - 0.1f * static_cast<float>(i % 4),
                      1.0f};
        const float lift = shape == MeshShape::Capsule || shape == MeshShape::Cylinder ? 0.5f : 0.25f;
        MeshRenderer& m = addMesh(scene, shape, Vec3(x, lift, z), Vec3(0.5f), c);
        ++made;
        if (shape == MeshShape::Capsule && made < kMeshes) {
            const Vec3 at = m.transform().position() * Vec3(1, 0, 1) + Vec3(0, 0.01f, 0);
            MeshRenderer& blob = addMesh(scene, MeshShape::Quad, at, Vec3(0.7f), {0, 0, 0, 0.5f});
            blob.transform().setRotation(math::fromEuler(Vec3(90, 0, 0)));
            blob.texture = "Blob";
            blob.lit = false;
            ++made;
        }
    }
}

// A HUD: portraits, health bars, a score line and a hint.
void fillHud(UiDrawList& ui) {
    for (int p = 0; p < 2; ++p) {
        const float x = 20.0f + static_cast<float>(p) * 900.0f;
        ui.add(UiQuad{{x, 620, 80, 80}, {1, 1, 1, 1}, "Blob"});
        ui.add(UiQuad{{x + 90, 660, 250, 24}, {0.1f, 0.1f, 0.1f, 0.8f}, ""});
        ui.add(UiQuad{{x + 92, 662, 180, 20}, {0.9f, 0.2f, 0.2f, 1.0f}, ""});
        ui.add(UiText{{x + 90, 620, 250, 36},
                      "PLAYER " + std::to_string(p + 1),
                      24.0f,
                      {1, 1, 1, 1},
                      TextAlign::Left,
                      TextVerticalAlign::Middle});
    }
    ui.add(UiText{{0, 20, 1280, 60},
                  "Press Z to punch, X to kick",
                  32.0f,
                  {1, 1, 0.6f, 1},
                  TextAlign::Center,
                  TextVerticalAlign::Middle});
}

struct Stage {
    Engine engine{EngineConfig{KNOCKABOUT_ASSETS_DIR}};
    Renderer* renderer = nullptr;
    explicit Stage(bool spread) {
        setenv("LP_NUM_THREADS", "2", 0);
        std::string error;
        auto r = Renderer::create({.offscreen = true, .drawEveryFrame = false}, error);
        if (!r) return;
        renderer = r.get();
        engine.setRender(std::move(r));
        buildLevel(engine.scene(), spread);
        renderer->setUiSource(&fillHud);
    }
};

// CPU time of the whole process, the renderer's worker threads included, or of the calling thread.
double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Wall-clock, CPU (all threads) and main-thread seconds of one presented frame: the level, or only the
// clear. The main thread prepares the draws; the renderer's threads fill the pixels.
void timeFrame(Renderer& renderer, bool bare, std::vector<double>& wall, double& cpu, double& main) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    if (bare)
        renderer.clearOnly();
    else
        renderer.drawFrame();
    renderer.present();
    renderer.finish();
    cpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    main += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// The level and a bare clear-and-swap, frame about frame on one surface, so both figures see the same
// machine load and context; the medians resist the odd slow frame of a busy machine.
// Argument 0: every mesh in view; 1: spread along the street.
void BM_RenderLevel(benchmark::State& state) {
    Stage stage(state.range(0) == 1);
    if (!stage.renderer) return state.SkipWithError("no off-screen GL context");
    Renderer& r = *stage.renderer;
    r.drawFrame();
    std::vector<double> level;
    std::vector<double> bare;
    double levelCpu = 0.0;
    double bareCpu = 0.0;
    double levelMain = 0.0;
    double bareMain = 0.0;
    for (auto _ : state) {
        timeFrame(r, false, level, levelCpu, levelMain);
        timeFrame(r, true, bare, bareCpu, bareMain);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["fps"] = 1.0 / median(level);
    state.counters["bare_fps"] = 1.0 / median(bare);
    state.counters["cpu_ms_per_frame"] = levelCpu * 1000.0 / frames;
    state.counters["bare_cpu_ms_per_frame"] = bareCpu * 1000.0 / frames;
    state.counters["main_thread_ms_per_frame"] = levelMain * 1000.0 / frames;
    state.counters["bare_main_thread_ms_per_frame"] = bareMain * 1000.0 / frames;
    const FrameStats& s = r.lastFrame();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes_drawn"] = s.meshesDrawn;
    state.counters["meshes_culled"] = s.meshesCulled;
}
BENCHMARK(BM_RenderLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
