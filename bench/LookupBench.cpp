// Scene lookups at game scale: 5,000 entities of which a handful hold what is looked for. The indexes
// must make each lookup cost what it returns (goal: under 1 µs here).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
constexpr int kEntities = 5000;
constexpr int kWanted = 10;

struct IWanted {
    virtual ~IWanted() = default;
};
class Wanted : public Behaviour, public IWanted {};
class Filler : public Behaviour {};
class OtherFiller : public Component {};

// 5,000 entities with filler components; every 500th holds a Wanted and is tagged "Boss".
Engine makeEngine() {
    Log::setConsole(false);
    return Engine({"/nonexistent-assets"});
}

void fill(Engine& engine) {
    for (int i = 0; i < kEntities; ++i) {
        Entity& e = engine.scene().createEntity("e" + std::to_string(i));
        e.add<Filler>();
        e.add<OtherFiller>();
        if (i % (kEntities / kWanted) == kEntities / kWanted - 1) {
            e.add<Wanted>();
            e.setTag("Boss");
        } else if (i % 7 == 0) {
            e.setTag("Enemy");
        }
    }
}

void BM_FindAllTenOfFiveThousand(benchmark::State& state) {
    Engine engine = makeEngine();
    fill(engine);
    for (auto _ : state) {
        auto found = engine.scene().findAll<Wanted>();
        benchmark::DoNotOptimize(found.data());
    }
}

void BM_FindAllByInterfaceTenOfFiveThousand(benchmark::State& state) {
    Engine engine = makeEngine();
    fill(engine);
    for (auto _ : state) {
        auto found = engine.scene().findAll<IWanted>();
        benchmark::DoNotOptimize(found.data());
    }
}

void BM_FindFirstOfFiveThousand(benchmark::State& state) {
    Engine engine = makeEngine();
    fill(engine);
    for (auto _ : state) benchmark::DoNotOptimize(engine.scene().find<Wanted>());
}

void BM_FindWithTagAmongFiveThousand(benchmark::State& state) {
    Engine engine = makeEngine();
    fill(engine);
    for (auto _ : state) benchmark::DoNotOptimize(engine.scene().findWithTag("Boss"));
}

void BM_FindAllWithTagTenOfFiveThousand(benchmark::State& state) {
    Engine engine = makeEngine();
    fill(engine);
    for (auto _ : state) {
        auto found = engine.scene().findAllWithTag("Boss");
        benchmark::DoNotOptimize(found.data());
    }
}

// A pool's worth of churn: ten entities leave and come back, then a lookup.
void BM_ToggleTenThenFindAll(benchmark::State& state) {
    Engine engine = makeEngine();
    fill(engine);
    auto wanted = engine.scene().findAll<Wanted>();
    for (auto _ : state) {
        for (Wanted* w : wanted) w->entity().setActive(false);
        for (Wanted* w : wanted) w->entity().setActive(true);
        auto found = engine.scene().findAll<Wanted>();
        benchmark::DoNotOptimize(found.data());
    }
}
}  // namespace

BENCHMARK(BM_FindAllTenOfFiveThousand);
BENCHMARK(BM_FindAllByInterfaceTenOfFiveThousand);
BENCHMARK(BM_FindFirstOfFiveThousand);
BENCHMARK(BM_FindWithTagAmongFiveThousand);
BENCHMARK(BM_FindAllWithTagTenOfFiveThousand);
BENCHMARK(BM_ToggleTenThenFindAll);
