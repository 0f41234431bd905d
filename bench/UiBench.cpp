// UI cost per frame: the pointer dispatch (one hit-test walk per pointer) and the renderer's element walk,
// over canvases of growing size beside a world of plain entities.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/standard/StandardServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

void buildUi(Scene& scene, int elements) {
    Entity& root = scene.createEntity("Canvas");
    root.add<Canvas>();
    for (int i = 0; i < elements; ++i) {
        Entity& e = scene.createEntity("Element", &root);
        auto& r = e.add<UIRect>();
        // Elements fill rows of 40 at a 30-unit pitch, starting from (-600, -300): i = 85 is
        // column 5 of row 2, so it sits at (-450, -240). With a size of 28, neighbours keep a gap
        // of 2 and never overlap.
        r.anchoredPosition =
            Vec2(static_cast<float>(i % 40) * 30.0f - 600.0f, static_cast<float>(i / 40) * 30.0f - 300.0f);
        r.sizeDelta = Vec2(28.0f);
        e.add<Image>();
        // Every fourth element carries a Text beside its Image, so 200 elements give 50 labels.
        if (i % 4 == 0) e.add<Text>().text = "label";
    }
    for (int i = 0; i < 500; ++i) scene.createEntity("World");
}

// Each iteration times a whole engine frame, so the figure includes the frame's other work as well
// as the dispatch.
void BM_UiDispatchWithMousePointer(benchmark::State& state) {
    Log::setConsole(false);
    Engine engine({KNOCKABOUT_ASSETS_DIR});
    installStandardServices(engine, {.headless = true});
    buildUi(engine.scene(), static_cast<int>(state.range(0)));
    ScriptedInput* input = ScriptedInput::install();
    float x = 0.0f;
    for (auto _ : state) {
        // The pointer moves 7 units a frame up to 1204, then restarts at 0, so successive frames
        // test different positions.
        x = x > 1200.0f ? 0.0f : x + 7.0f;
        input->setPointer({x, 360.0f});
        engine.frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiDispatchWithMousePointer)->Arg(50)->Arg(200)->Arg(800);

void BM_UiElementWalk(benchmark::State& state) {
    Log::setConsole(false);
    Engine engine({KNOCKABOUT_ASSETS_DIR});
    buildUi(engine.scene(), static_cast<int>(state.range(0)));
    std::vector<UiElement> out;
    for (auto _ : state) {
        UiSystem::collect(engine.scene(), out);
        benchmark::DoNotOptimize(out.data());
    }
    // Items here are collected elements, not frames: the last pass's count stands for every pass,
    // as the scene doesn't change inside the loop.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_UiElementWalk)->Arg(50)->Arg(200)->Arg(800);

}  // namespace
