// The registry of the running scene's enemies: hands out tactics so only a few engage the player at once,
// and stops every enemy when the player dies. Process-wide; the lists survive scene loads (destroyed
// entries are skipped) and are cleared between tests.
#pragma once

#include <vector>

#include "engine/Entity.h"
#include "engine/Ref.h"
#include "game/core/ENEMYTACTIC.h"

namespace game {

class EnemyAI;

class EnemyManager {
public:
    /// Every registered enemy object, in registration order.
    static inline std::vector<engine::Ref<engine::Entity>> enemyList;
    /// Kept for data compatibility; nothing fills or reads it.
    static inline std::vector<engine::Ref<engine::Entity>> enemiesAttackingPlayer;
    /// The members of enemyList that exist and are active themselves, as last rebuilt.
    static inline std::vector<engine::Ref<engine::Entity>> activeEnemies;
    /// The EnemyAI of each of activeEnemies, in the same order, found once as the enemy registered: passes
    /// over the crowd every frame need not search each enemy's components for it.
    static inline std::vector<engine::Ref<EnemyAI>> activeAIs;

    /// Rebuilds activeEnemies and activeAIs from enemyList.
    static void getActiveEnemies();
    /// The scene's wave system's MaxAttackers, or 3 without one.
    [[nodiscard]] static int MaxEnemyAttacking();
    /// The first MaxEnemyAttacking() active enemies engage, the rest keep medium distance. With two players
    /// each enemy first picks whom to fight (`pickTarget`) and the limit holds per player.
    static void SetEnemyTactics();
    /// The fighters in the fight: active, "Player"-tagged, with hit points left.
    [[nodiscard]] static std::vector<engine::Entity*> playersInTheFight();
    /// Whom `enemy` fights, an index into `players` (not empty), given how many are `engaged` on each: the
    /// nearest with fewer than `maxAttackers`, else the one with the fewest (the nearer of equals); its
    /// `current` target instead while he has room and is at most 2 m farther.
    [[nodiscard]] static size_t pickTarget(const engine::Entity& enemy, const engine::Entity* current,
                                           const std::vector<engine::Entity*>& players,
                                           const std::vector<int>& engaged, int maxAttackers);
    /// Gives every active enemy the tactic `tactic`.
    static void ForceEnemyTactic(ENEMYTACTIC tactic);
    /// Switches off the AI of every active enemy.
    static void DisableAllEnemyAIs();
    /// Stops every enemy and forgets them all.
    static void PlayerHasDied();
    /// `enemy` engages; the first other engaging one of activeEnemies (not rebuilt) with the same target
    /// steps back to medium range.
    static void setAgressive(engine::Entity* enemy);
    /// Forgets `enemy` and hands out the tactics again.
    static void RemoveEnemyFromList(engine::Entity* enemy);
    /// Adds `enemy` at the end of enemyList.
    static void AddEnemy(engine::Entity* enemy);
    /// Empties all the lists.
    static void clear();

private:
    /// SetEnemyTactics with two players: a target each among those in the fight, then the limit per player.
    static void setTacticsPerPlayer(const std::vector<engine::Entity*>& players);
};

}  // namespace game
