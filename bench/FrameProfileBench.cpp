// What timing the frame steps costs: an empty frame with the profile off (a flag test per step) and on
// (a steady-clock read per step).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

void BM_EmptyFrameProfiled(benchmark::State& state) {
    engine::Log::setConsole(false);
    engine::Engine engine({"/nonexistent-assets"});
    engine.profile().setEnabled(state.range(0) != 0);
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(0.0);
}
BENCHMARK(BM_EmptyFrameProfiled)->ArgName("profiled")->Arg(0)->Arg(1);

}  // namespace
