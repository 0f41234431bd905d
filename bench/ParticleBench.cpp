// Particle costs: simulating 5,000 live particles a frame (headless, whole engine frames), split over one
// system or ten, and drawing them off-screen, where each system must stay one draw call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kParticles = 5000;
constexpr double kFrame = 1.0 / 60.0;

// `systems` looping fountains whose births and deaths balance at kParticles live in all: each one
// emits at its cap's rate with lives of 1–2 s, so the cap is reached and particles die every frame.
void buildFountains(Scene& scene, int systems) {
    const int each = kParticles / systems;
    for (int i = 0; i < systems; ++i) {
        Entity& e = scene.createEntity("Fountain");
        e.transform().setPosition(
            Vec3(static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f, static_cast<float>(i / 5) * 2.0f));
        ParticleSystem& s = e.add<ParticleSystem>();
        s.loop = true;
        s.maxParticles = each;
        s.rate = static_cast<float>(each);
        s.lifetimeMin = 1.0f;
        s.lifetimeMax = 2.0f;
        s.speedMin = 2.0f;
        s.speedMax = 4.0f;
        s.coneAngle = 30.0f;
        s.gravityFactor = 0.5f;
        s.sizeMin = 0.05f;
        s.sizeMax = 0.1f;
        s.sizeOverLife = Curve::linear(0.0f, 1.0f, 1.0f, 0.0f);
        s.colorOverLife = Gradient({{0.0f, {1.0f, 1.0f, 0.6f, 1.0f}}, {1.0f, {1.0f, 0.3f, 0.0f, 1.0f}}},
                                   {{0.0f, 1.0f}, {1.0f, 0.0f}});
    }
}

int liveParticles(Scene& scene) {
    int n = 0;
    for (const ParticleSystem* s : scene.findAll<ParticleSystem>()) n += s->particleCount();
    return n;
}

// Argument: number of systems sharing the 5,000 particles.
void BM_ParticleUpdate(benchmark::State& state) {
    Log::setConsole(false);
    Random::seed(1);
    Engine engine({"/nonexistent-assets"});
    buildFountains(engine.scene(), static_cast<int>(state.range(0)));
    // Three seconds to fill up to the cap.
    for (int i = 0; i < 180; ++i) engine.frame(kFrame);
    for (auto _ : state) engine.frame(kFrame);
    state.counters["live_particles"] = liveParticles(engine.scene());
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdate)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The same fountains drawn at 1280×720 off-screen (Mesa's software renderer, two threads).
void BM_ParticleDraw(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 0);
    Log::setConsole(false);
    Random::seed(1);
    Engine engine({KNOCKABOUT_ASSETS_DIR});
    std::string error;
    auto r = Renderer::create({.offscreen = true, .drawEveryFrame = false}, error);
    if (!r) return state.SkipWithError("no off-screen GL context");
    Renderer* renderer = r.get();
    engine.setRender(std::move(r));
    Entity& cam = engine.scene().createEntity("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0.0f, 2.0f, -10.0f));
    cam.add<Camera>();
    buildFountains(engine.scene(), static_cast<int>(state.range(0)));
    for (int i = 0; i < 180; ++i) engine.frame(kFrame);
    for (auto _ : state) {
        renderer->drawFrame();
        renderer->present();
        renderer->finish();
    }
    const FrameStats& s = renderer->lastFrame();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["particles_drawn"] = s.particlesDrawn;
    state.counters["systems"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ParticleDraw)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
