// The enemy registry. Tactics are handed out in registration order over the active enemies only, so the
// enemies of waves not yet started never take an attacker's place.
#include "game/enemy/EnemyManager.h"

#include <algorithm>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

namespace {
[[maybe_unused]] const bool g_reset = engine::Resets::add([] { EnemyManager::clear(); });

/// Attackers allowed when the scene has no wave system.
constexpr int kDefaultMaxAttackers = 3;
/// How much farther than the nearest player an enemy's own player may be for it to stay with him, metres.
constexpr float kTargetKeepSlack = 2.0f;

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
    const std::vector<engine::Entity*> players = playersInTheFight();
    if (GlobalPlayerData::twoPlayers() && !players.empty()) {
        setTacticsPerPlayer(players);
        return;
    }
    for (size_t i = 0; i < activeEnemies.size(); ++i) {
        const bool engage = static_cast<int>(i) < MaxEnemyAttacking();
        setTactic(activeEnemies[i], engage ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    }
}

void EnemyManager::setTacticsPerPlayer(const std::vector<engine::Entity*>& players) {
    const int maxAttackers = MaxEnemyAttacking();
    std::vector<int> engaged(players.size(), 0);
    for (const engine::Ref<engine::Entity>& enemy : activeEnemies) {
        EnemyAI* ai = aiOf(enemy);
        if (!ai) continue;
        const size_t chosen = pickTarget(*enemy, ai->target.get(), players, engaged, maxAttackers);
        ai->target = players[chosen];
        const bool engage = engaged[chosen] < maxAttackers;
        if (engage) ++engaged[chosen];
        ai->SetEnemyTactic(engage ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    }
}

std::vector<engine::Entity*> EnemyManager::playersInTheFight() {
    std::vector<engine::Entity*> players;
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return players;
    for (engine::Entity* p : engine->scene().findAllWithTag(Tags::Player)) {
        const HealthSystem* health = p->get<HealthSystem>();
        if (!health || health->currentHp() > 0) players.push_back(p);
    }
    return players;
}

size_t EnemyManager::pickTarget(const engine::Entity& enemy, const engine::Entity* current,
                                const std::vector<engine::Entity*>& players, const std::vector<int>& engaged,
                                int maxAttackers) {
    const engine::Vec3 here = enemy.transform().position();
    const auto distance = [&](size_t i) { return glm::distance(players[i]->transform().position(), here); };
    const auto hasRoom = [&](size_t i) { return engaged[i] < maxAttackers; };
    // Room first; with room nowhere, fewer attackers; then the nearer.
    const auto rank = [&](size_t i) {
        return std::tuple(!hasRoom(i), hasRoom(i) ? 0 : engaged[i], distance(i));
    };
    size_t best = 0;
    for (size_t i = 1; i < players.size(); ++i)
        if (rank(i) < rank(best)) best = i;
    // An enemy keeps its own player while he has room and is not much farther, so a crowd does not swap
    // sides whenever the tactics are handed out.
    const auto own = std::find(players.begin(), players.end(), current);
    if (own == players.end()) return best;
    const size_t mine = static_cast<size_t>(own - players.begin());
    if (hasRoom(mine) && hasRoom(best) && distance(mine) <= distance(best) + kTargetKeepSlack) return mine;
    return best;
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
    const EnemyAI* own = aiOf(engine::Ref<engine::Entity>(enemy));
    const engine::Entity* target = own ? own->target.get() : nullptr;
    for (const engine::Ref<engine::Entity>& other : activeEnemies) {
        const EnemyAI* ai = aiOf(other);
        if (other.get() == enemy || !ai || ai->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        // The limit is per player: only one of the same player's attackers makes room.
        if (GlobalPlayerData::twoPlayers() && ai->target.get() != target) continue;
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
