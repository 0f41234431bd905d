// Wave progress. Only the unit-destroyed event clears a wave, so every way an enemy leaves the level must
// raise it (the kill box does too).
#include "game/level/EnemyWaveSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameNames.h"
#include "game/core/Roles.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/ui/HandPointer.h"
#include "game/ui/UIManager.h"

namespace game {

KNOCKABOUT_REFLECT(EnemyWaveSystem, engine::Behaviour) {
    t.field("MaxAttackers", &EnemyWaveSystem::MaxAttackers);
    t.field("EnemyWaves", &EnemyWaveSystem::EnemyWaves);
    t.field("currentWave", &EnemyWaveSystem::currentWave);
    t.field("activateSlowMotionOnLastHit", &EnemyWaveSystem::activateSlowMotionOnLastHit);
    t.field("effectDuration", &EnemyWaveSystem::effectDuration);
    t.field("loadNewLevel", &EnemyWaveSystem::loadNewLevel);
    t.field("levelName", &EnemyWaveSystem::levelName);
    t.field("firstWaveDelay", &EnemyWaveSystem::firstWaveDelay);
    t.method("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics);
    t.method("StartNewWave", &EnemyWaveSystem::StartNewWave);
    t.method("UpdateAreaColliders", &EnemyWaveSystem::UpdateAreaColliders);
}

namespace {
/// Delay before the new wave's tactics are handed out, so its enemies have registered.
constexpr float kTacticsDelay = 0.1f;
/// Waits of the level-complete routine, seconds of game time.
constexpr float kPlainWait = 1.0f;
constexpr float kFadeDuration = 2.0f;
}  // namespace

void EnemyWaveSystem::onCreate() {
    DisableAllEnemies();
}

void EnemyWaveSystem::onEnable() {
    listen(EnemyActions::OnUnitDestroy, &EnemyWaveSystem::onUnitDestroy);
}

void EnemyWaveSystem::onStart() {
    currentWave = 0;
    UpdateAreaColliders();
    StartNewWave();
}

void EnemyWaveSystem::DisableAllEnemies() {
    for (size_t i = 0; i < EnemyWaves.size(); ++i) {
        EnemyWave& w = EnemyWaves[i];
        std::erase_if(w.EnemyList, [](const engine::Ref<engine::Entity>& e) { return !e; });
        dropNonEnemies(i);
        for (const engine::Ref<engine::Entity>& e : w.EnemyList) e->setActive(false);
    }
}

// A wave member that is no enemy (a prop) would never be defeated, so its wave would never end.
void EnemyWaveSystem::dropNonEnemies(size_t waveIndex) {
    std::vector<engine::Ref<engine::Entity>>& list = EnemyWaves[waveIndex].EnemyList;
    for (size_t k = list.size(); k-- > 0;) {
        const std::string lacks = missingFor(*list[k], kEnemyRole);
        if (lacks.empty()) continue;
        engine::Log::dataError("scenes/" + engine::Engine::current().activeSceneName() + ".json",
                               "EnemyWaves/" + std::to_string(waveIndex) + "/EnemyList/" + std::to_string(k),
                               engine::quote(list[k]->name()) + " cannot be an enemy: it has no " + lacks +
                                   "; left out of the wave");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

EnemyWave* EnemyWaveSystem::wave(int index) {
    if (index < 0 || index >= static_cast<int>(EnemyWaves.size())) return nullptr;
    return &EnemyWaves[static_cast<size_t>(index)];
}

void EnemyWaveSystem::UpdateAreaColliders() {
    const EnemyWave* previous = currentWave > 0 ? wave(currentWave - 1) : nullptr;
    if (previous && previous->AreaCollider) {
        engine::BoxCollider& gate = *previous->AreaCollider;
        gate.setEnabled(true);
        gate.setTrigger(true);
        // Off the walls' layer too: the units' movement checks query it, triggers included.
        gate.entity().setLayer(std::max(0, engine::Layers::byName(LayerNames::Default)));
        gate.entity().add<AreaColliderTrigger>().EnemyWaveSystem = this;
    }
    // The current area is a solid wall across the band until its wave is cleared, so the camera can show
    // the whole stretch up to it (and past it at the back) without anyone walking on.
    const EnemyWave* current = wave(currentWave);
    if (current && current->AreaCollider) {
        current->AreaCollider->entity().setActive(true);
        current->AreaCollider->setTrigger(false);
        current->AreaCollider->setEnabled(true);
    }
    const engine::Scene& scene = entity().scene();
    if (auto* camera = scene.find<CameraFollow>())
        camera->CurrentAreaCollider = current ? current->AreaCollider : engine::Ref<engine::BoxCollider>();
    if (auto* hand = scene.find<HandPointer>()) hand->ActivateHandPointer();
}

void EnemyWaveSystem::StartNewWave() {
    const engine::Scene& scene = entity().scene();
    if (auto* hand = scene.find<HandPointer>()) hand->DeActivateHandPointer();
    // The newcomers wait for their tactics rather than all charging in with their template's one; at the
    // level's start that wait lets the player see the street before the first wave comes for him.
    if (EnemyWave* current = wave(currentWave)) {
        for (const engine::Ref<engine::Entity>& e : current->EnemyList) {
            if (!e) continue;
            e->setActive(true);
            if (auto* ai = e->get<EnemyAI>()) ai->SetEnemyTactic(ENEMYTACTIC::STANDSTILL);
        }
    }
    // The next level's file is read while the last wave is fought, not in the frame that loads it.
    const bool lastWave = currentWave == static_cast<int>(EnemyWaves.size()) - 1;
    if (lastWave && loadNewLevel && !levelName.empty()) engine::Engine::current().prepareScene(levelName);
    const float wait = currentWave == 0 ? std::max(kTacticsDelay, firstWaveDelay) : kTacticsDelay;
    schedule(DelayedCalls::SetEnemyTactics, wait);
}

void EnemyWaveSystem::SetEnemyTactics() {
    EnemyManager::SetEnemyTactics();
}

void EnemyWaveSystem::onUnitDestroy(engine::Entity* g) {
    if (currentWave >= static_cast<int>(EnemyWaves.size())) return;
    EnemyWave* current = wave(currentWave);
    if (!current) return;
    current->RemoveEnemyFromWave(g);
    if (!current->waveComplete()) return;
    currentWave += 1;
    if (allWavesCompleted())
        startRoutine(LevelCompleteRoutine());
    else
        UpdateAreaColliders();
}

bool EnemyWaveSystem::allWavesCompleted() const {
    return std::all_of(EnemyWaves.begin(), EnemyWaves.end(),
                       [](const EnemyWave& w) { return w.waveComplete(); });
}

engine::Routine EnemyWaveSystem::LevelCompleteRoutine() {
    engine::Camera* camera = engine::Camera::main();
    CamSlowMotionDelay* slowMotion = camera ? camera->entity().get<CamSlowMotionDelay>() : nullptr;
    if (activateSlowMotionOnLastHit && slowMotion) {
        slowMotion->StartSlowMotionDelay(effectDuration);
        co_await engine::seconds(effectDuration);
    } else {
        co_await engine::seconds(kPlainWait);
    }
    co_await engine::seconds(kPlainWait);

    engine::Scene& scene = entity().scene();
    if (UIManager* ui = scene.find<UIManager>()) {
        if (ui->UI_fader) ui->UI_fader->Fade(UIFader::FADE::FadeOut, kFadeDuration, 0.0f);
        co_await engine::seconds(kFadeDuration);
    }
    for (engine::Entity* player : scene.findAllWithTag(Tags::Player)) scene.destroy(*player);

    // No advert here: it would come between the last blow and what it won. The level-complete screen
    // shows one once the player has seen it and moves on.
    UIManager* ui = scene.find<UIManager>();
    if (loadNewLevel) {
        if (!levelName.empty()) engine::Engine::current().requestSceneLoad(levelName);
    } else if (ui) {
        ui->ShowMenu(ScreenNames::LevelComplete, true);
    }
}

}  // namespace game
