// EnemyAI: the component every enemy carries. Once a frame it picks what the enemy does from its distance
// band to the target and the tactic the enemy manager gave it; it also spreads enemies in depth and runs
// the enemy's death.
#pragma once

#include <vector>

#include "game/core/ENEMYTACTIC.h"
#include "game/core/RANGE.h"
#include "game/core/UNITSTATE.h"
#include "game/enemy/EnemyActions.h"

namespace game {

class EnemyAI : public EnemyActions {
public:
    /// The enemy thinks at all; the enemy template sets it.
    bool enableAI = false;
    /// States in which the AI may act.
    std::vector<UNITSTATE> ActiveAIStates{UNITSTATE::IDLE, UNITSTATE::WALK};

    /// Registers with the enemy manager, takes its depth slot, varies its tuning, then the common start.
    void onStart() override;
    /// The per-frame decision.
    void onUpdate() override;
    /// Applies the wanted velocity.
    void onFixedStep() override;
    /// Moves the model's root motion onto the enemy.
    void onLateUpdate() override;

    /// The distance band to the target; refreshes distanceToTarget and distance.
    [[nodiscard]] RANGE GetDistanceToTarget();
    /// Acts under the current tactic in the current band.
    void AI();
    /// Stores the tactic the enemy manager hands out.
    void SetEnemyTactic(ENEMYTACTIC tactic);
    /// Turns the registration index held in ZSpread into a random depth offset around the group's middle.
    void SetZSpread();
    /// Dies: stops, leaves the manager and the hit layers, blinks out, and reports itself destroyed once.
    void Death();

private:
    /// Whether enough other engaging enemies are nearer the target on this enemy's side already.
    [[nodiscard]] bool sideIsFull() const;
    /// Whether `state` is one the AI acts in.
    [[nodiscard]] bool aiActsIn(UNITSTATE state) const;
};

}  // namespace game
