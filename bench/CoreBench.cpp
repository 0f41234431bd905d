// Costs of the engine core: per-frame behaviour calls, event publication and routine resumption, each
// side by side with the plain loop it must stay close to.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
constexpr int kBehaviours = 10000;

class Idle : public Behaviour {
public:
    void onUpdate() override {}
};

Engine makeEngine() {
    Log::setConsole(false);
    return Engine({"/nonexistent-assets"});
}

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Engine engine = makeEngine();
    for (int i = 0; i < kBehaviours; ++i) engine.scene().createEntity("e").add<Idle>();
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(0.0);  // no fixed steps: just the phases
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}

// The same virtual calls on the same behaviours through a plain vector: the floor the frame is measured
// against, so only the engine's own overhead differs.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Engine engine = makeEngine();
    for (int i = 0; i < kBehaviours; ++i) engine.scene().createEntity("e").add<Idle>();
    std::vector<Behaviour*> list;
    for (Idle* b : engine.scene().findAll<Idle>()) list.push_back(b);
    for (auto _ : state) {
        for (Behaviour* b : list) b->onUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}

struct Counter {
    int n = 0;
    void add(int v) { n += v; }
};

void BM_EventPublishTenListeners(benchmark::State& state) {
    Event<int> event;
    std::vector<Counter> counters(10);
    std::vector<Subscription> subscriptions;
    for (auto& c : counters) subscriptions.push_back(event.subscribe(&c, &Counter::add));
    for (auto _ : state) {
        event.publish(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters[0].n);
}

void BM_DirectTenCalls(benchmark::State& state) {
    std::vector<Counter> counters(10);
    void (Counter::*volatile fn)(int) = &Counter::add;
    for (auto _ : state) {
        for (auto& c : counters) (c.*fn)(1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters[0].n);
}

class Looper : public Behaviour {
public:
    Routine loop() {
        while (true) co_await nextFrame();
    }
};

void BM_ResumeRoutinesEachFrame(benchmark::State& state) {
    Engine engine = makeEngine();
    auto& owner = engine.scene().createEntity("owner").add<Looper>();
    for (int i = 0; i < kBehaviours; ++i) owner.startRoutine(owner.loop());
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(0.0);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
}  // namespace

BENCHMARK(BM_FrameWithIdleBehaviours);
BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_EventPublishTenListeners);
BENCHMARK(BM_DirectTenCalls);
BENCHMARK(BM_ResumeRoutinesEachFrame);
