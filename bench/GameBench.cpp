// Cost of a whole game frame in a brawl: a fighter on a street with a crowd of enemies made from the game's
// own templates (Thug, Slasher, Bruiser), every one of them allowed to engage, AI on, attacks landing both
// ways. Nobody dies (everyone is invulnerable), so the crowd keeps its size while it is measured; the
// fighter punches and kicks in chains through the scripted keyboard as a person would.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"
#include "game/level/EnemyWaveSystem.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Frames before measuring (four game seconds): the crowd has walked in and is fighting.
constexpr int kWarmUpFrames = 240;
/// Frames measured, always the same ones: the crowd settles as it fights and a frame gets cheaper, so a
/// count left to the timer would make a busy machine measure a different, earlier stretch of the brawl.
constexpr int kMeasuredFrames = 600;
/// Frames between the fighter's attack presses: each continues the chain inside its combo window.
constexpr uint64_t kAttackEvery = 7;
/// The crowd stands in a ring around the fighter, inside the enemies' sight.
constexpr float kInnerRadius = 2.0f;
constexpr float kOuterRadius = 8.5f;

/// A street, a fighter and `enemies` enemies, all started and fighting.
class Brawl {
public:
    explicit Brawl(int enemies) {
        engine::Log::setConsole(false);
        engine::Resets::runAll();
        engine::Random::seed(1);
        engine::installStandardServices(engine_, {.headless = true});
        engine_.startGame(std::make_unique<game::KnockaboutGame>());
        buildStreet(enemies);
        input_ = engine::ScriptedInput::install();
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    ~Brawl() {
        engine::Resets::runAll();
        engine::Log::setConsole(true);
    }
    Brawl(const Brawl&) = delete;
    Brawl& operator=(const Brawl&) = delete;

    /// One frame of 1/60 s, the fighter attacking every few frames.
    void frame() {
        if (input_ && engine_.clock().frameCount % kAttackEvery == 0) input_->tap(punch_ ? "z" : "x");
        if (engine_.clock().frameCount % (kAttackEvery * 4) == 0) punch_ = !punch_;
        engine_.frame(kFrame);
    }

    /// Enemies still registered and active (all of them, since nobody dies).
    [[nodiscard]] size_t activeEnemies() const {
        game::EnemyManager::getActiveEnemies();
        return game::EnemyManager::activeEnemies.size();
    }

    /// Enemies in the middle of an attack or a hit reaction now: the crowd is fighting, not standing.
    [[nodiscard]] int fightingEnemies() {
        int fighting = 0;
        for (const game::EnemyAI* ai : engine_.scene().findAll<game::EnemyAI>())
            if (ai->enemyState != game::UNITSTATE::IDLE && ai->enemyState != game::UNITSTATE::WALK)
                ++fighting;
        return fighting;
    }

private:
    void buildStreet(int enemies) {
        engine::Scene& scene = engine_.scene();
        engine::Entity& ground = scene.createEntity("Ground");
        ground.setLayer(engine::Layers::byName(game::LayerNames::Environment));
        ground.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        ground.add<engine::BoxCollider>().setSize(engine::Vec3(80.0f, 1.0f, 40.0f));

        // The wave system only sets how many may engage: all of them.
        scene.createEntity("EnemyWaveSystem").add<game::EnemyWaveSystem>().MaxAttackers = enemies;
        if (const auto manager = engine::Assets::tryLoad<engine::Template>("InputManager"))
            scene.spawn(manager.get());

        const auto fighter = engine::Assets::tryLoad<engine::Template>("Rook");
        if (engine::Entity* player = fighter ? scene.spawn(fighter.get(), engine::Vec3(0.0f)) : nullptr)
            invulnerable(*player);

        const std::array<std::shared_ptr<engine::Template>, 3> kinds{
            engine::Assets::tryLoad<engine::Template>("Thug"),
            engine::Assets::tryLoad<engine::Template>("Slasher"),
            engine::Assets::tryLoad<engine::Template>("Bruiser")};
        for (int i = 0; i < enemies; ++i) {
            const auto& kind = kinds[static_cast<size_t>(i) % kinds.size()];
            if (!kind) continue;
            // A sunflower spiral fills the ring evenly for any crowd size.
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(enemies);
            const float radius = std::sqrt(kInnerRadius * kInnerRadius +
                                           t * (kOuterRadius * kOuterRadius - kInnerRadius * kInnerRadius));
            const float angle = static_cast<float>(i) * 2.39996323f;
            const engine::Vec3 at(radius * std::cos(angle), 0.0f, 0.45f * radius * std::sin(angle));
            if (engine::Entity* enemy = scene.spawn(kind.get(), at)) {
                invulnerable(*enemy);
                if (auto* ai = enemy->get<game::EnemyAI>()) ai->enableAI = true;
            }
        }
    }

    static void invulnerable(engine::Entity& unit) {
        if (auto* health = unit.get<game::HealthSystem>()) health->invulnerable = true;
    }

    engine::Engine engine_{engine::EngineConfig{KNOCKABOUT_ASSETS_DIR}};
    engine::ScriptedInput* input_ = nullptr;
    bool punch_ = true;
};

void BM_BrawlFrame(benchmark::State& state) {
    Brawl brawl(static_cast<int>(state.range(0)));
    for (auto _ : state) brawl.frame();
    state.counters["active_enemies"] = static_cast<double>(brawl.activeEnemies());
    state.counters["fighting"] = static_cast<double>(brawl.fightingEnemies());
    state.counters["log_errors"] = static_cast<double>(engine::Log::errorCount());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrawlFrame)->Arg(100)->Arg(200)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
