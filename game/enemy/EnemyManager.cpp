// The enemy registry. Tactics are handed out in registration order over the active enemies only, so the
// enemies of waves not yet started never take an attacker's place.
#include "game/enemy/EnemyManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

namespace {
[[maybe_unused]] const bool g_reset = engine::Resets::add([] { EnemyManager::clear(); });

/// Attackers allowed when the scene has no wave system.
constexpr int kDefaultMaxAttackers = 3;

EnemyAI* aiOf(const engine::Ref<engine::Entity>& enemy) {
    return enemy ? enemy->get<EnemyAI>() : nullptr;
}

/// The EnemyAI of each of enemyList, in step with it; emptied to be found again when enemies leave.
std::vector<engine::Ref<EnemyAI>> g_registeredAIs;

void findRegisteredAIs() {
    g_registeredAIs.clear();
    for (const engine::Ref<engine::Entity>& enemy : EnemyManager::enemyList)
        g_registeredAIs.emplace_back(aiOf(enemy));
}

void setTactic(const engine::Ref<engine::Entity>& enemy, ENEMYTACTIC tactic) {
    if (EnemyAI* ai = aiOf(enemy)) ai->SetEnemyTactic(tactic);
}
}  // namespace

void EnemyManager::getActiveEnemies() {
    // A list shortened (here or from outside) has its AIs found again.
    if (g_registeredAIs.size() != enemyList.size()) findRegisteredAIs();
    activeEnemies.clear();
    activeAIs.clear();
    for (size_t i = 0; i < enemyList.size(); ++i) {
        const engine::Ref<engine::Entity>& enemy = enemyList[i];
        if (!enemy || !enemy->activeSelf()) continue;
        activeEnemies.push_back(enemy);
        activeAIs.push_back(g_registeredAIs[i]);
    }
}

int EnemyManager::MaxEnemyAttacking() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    const EnemyWaveSystem* waves = engine ? engine->scene().find<EnemyWaveSystem>() : nullptr;
    return waves ? waves->MaxAttackers : kDefaultMaxAttackers;
}

void EnemyManager::SetEnemyTactics() {
    getActiveEnemies();
    for (size_t i = 0; i < activeEnemies.size(); ++i) {
        const bool engage = static_cast<int>(i) < MaxEnemyAttacking();
        setTactic(activeEnemies[i], engage ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    }
}

void EnemyManager::ForceEnemyTactic(ENEMYTACTIC tactic) {
    getActiveEnemies();
    for (const engine::Ref<engine::Entity>& enemy : activeEnemies) setTactic(enemy, tactic);
}

void EnemyManager::DisableAllEnemyAIs() {
    getActiveEnemies();
    for (const engine::Ref<engine::Entity>& enemy : activeEnemies)
        if (EnemyAI* ai = aiOf(enemy)) ai->enableAI = false;
}

void EnemyManager::PlayerHasDied() {
    DisableAllEnemyAIs();
    enemyList.clear();
}

void EnemyManager::setAgressive(engine::Entity* enemy) {
    if (EnemyAI* ai = enemy ? enemy->get<EnemyAI>() : nullptr) ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    // The one stepping back must be an engaging one: demoting an enemy already holding back would let a
    // second hit enemy raise the number of attackers past the limit.
    for (const engine::Ref<engine::Entity>& other : activeEnemies) {
        const EnemyAI* ai = aiOf(other);
        if (other.get() == enemy || !ai || ai->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        setTactic(other, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
        return;
    }
}

void EnemyManager::RemoveEnemyFromList(engine::Entity* enemy) {
    const auto it = std::find_if(enemyList.begin(), enemyList.end(),
                                 [enemy](const engine::Ref<engine::Entity>& e) { return e.get() == enemy; });
    if (it != enemyList.end()) enemyList.erase(it);
    g_registeredAIs.clear();
    SetEnemyTactics();
}

void EnemyManager::AddEnemy(engine::Entity* enemy) {
    enemyList.emplace_back(enemy);
    g_registeredAIs.emplace_back(enemy ? enemy->get<EnemyAI>() : nullptr);
}

void EnemyManager::clear() {
    enemyList.clear();
    enemiesAttackingPlayer.clear();
    activeEnemies.clear();
    activeAIs.clear();
    g_registeredAIs.clear();
}

}  // namespace game
