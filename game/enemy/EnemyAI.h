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
    /// Spacing of the places around the target that enemies waiting their turn take, one each, in front,
    /// behind and at several depths, metres; 0 leaves them in their distance band at their depth offset.
    float waitingPlaceSpacing = 0.0f;
    /// Chance in percent that an enemy whose turn comes behind the target's back walks round to its front.
    float flankChance = 0.0f;
    /// Two attackers do not close in on one side while the other is free: the second on a side goes round
    /// to the target's other side when nobody attacks from there.
    bool surroundTarget = false;
    /// Stretches the attack interval of an enemy behind the target's back, so a player who is surrounded
    /// has time to turn; 1 keeps one interval for both sides.
    float backAttackPace = 1.0f;
    /// An enemy that walks without getting anywhere (a crate or a body in its way) steps aside in depth.
    bool sidestepWhenBlocked = false;
    /// A thrower holds its distance along x from the target between these two, whatever its tactic,
    /// backing off when approached and lining up in depth to throw; 0 for keepAwayMax keeps to the tactic.
    float keepAwayMin = 0.0f;
    float keepAwayMax = 0.0f;

    /// A place around the target: its side along x (+1 or -1, 0 for no place), and its column (distance
    /// along x) and row (depth offset) in multiples of waitingPlaceSpacing.
    struct Place {
        int side = 0;
        int column = 0;
        int row = 0;
    };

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
    /// Stores the tactic the enemy manager hands out; an enemy that starts engaging has its turn.
    void SetEnemyTactic(ENEMYTACTIC tactic);
    /// Turns the registration index held in ZSpread into a random depth offset around the group's middle.
    void SetZSpread();
    /// Dies: stops, leaves the manager and the hit layers, blinks out, and reports itself destroyed once.
    void Death();

    /// The side of the target (+1 or -1 along x) this enemy is walking round to, 0 when it is not.
    [[nodiscard]] int flankSide() const { return flankSide_; }
    /// The place this enemy holds while it waits its turn.
    [[nodiscard]] const Place& place() const { return place_; }
    /// Where `place` lies around the target now.
    [[nodiscard]] engine::Vec3 placePoint(const Place& place) const;

private:
    /// With two players: a target that has left the fight (down, or gone) gives way to the nearest
    /// player still in it.
    void keepTargetInTheFight();

    /// The decision of AI(), under the current tactic in the current band.
    void decide();
    /// A thrower's decision: the slash up close, a throw when lined up, else to its distance.
    void keepAway();
    /// Keeps a distance while waiting: at a place when places are on and one is free, else in the band.
    void waitTurn(float distance);
    /// One frame towards this enemy's place for a waiting distance; false when it has none.
    bool walkToPlace(float distance);
    /// Whether the place held is still this enemy's and fits the waiting distance.
    [[nodiscard]] bool holdsPlace(float distance) const;
    /// The nearest free place where this enemy can stand, on the side with fewer waiting; none if full.
    [[nodiscard]] Place choosePlace(float distance) const;
    /// The nearest free open place on one side, or none.
    [[nodiscard]] Place nearestFreePlace(int side, int firstColumn) const;
    /// Whether an enemy could wait at `feet`: room to stand, and no wall between it and the target.
    [[nodiscard]] bool placeIsOpen(const engine::Vec3& feet) const;
    /// Where to walk for `goal` on the target's `side`: round the target first while not on that side yet.
    [[nodiscard]] engine::Vec3 routeTo(const engine::Vec3& goal, int side);
    /// One frame of a walk that may go round the target; a barred way turns the detour to the other depth.
    bool walkRouted(const engine::Vec3& goal, int side);
    /// When its turn comes behind the target's back, the enemy may set off round to the front.
    void considerFlank();
    /// One frame of walking round to the target's front; false once there or after too long.
    bool flank();
    /// Turns a walk that has been getting nowhere into a step aside in depth, for a moment.
    void sidestepIfBlocked();
    /// Whether this enemy stands behind the back of a target who faces along x.
    [[nodiscard]] bool behindTargetsBack() const;
    /// The farther of two attackers on one side goes round to the other side when it is free; true while
    /// it is on its way round.
    bool spreadRoundTheTarget();
    /// Whether enough other engaging enemies are nearer the target on this enemy's side already.
    [[nodiscard]] bool sideIsFull() const;
    /// Whether the target's `side` (+1 or -1) holds its engaging enemies already.
    [[nodiscard]] static bool attackersFull(int side);
    /// Whether `state` is one the AI acts in.
    [[nodiscard]] bool aiActsIn(UNITSTATE state) const;

    /// Game time before which this enemy does not set off round the target again to spread out.
    float nextSpreadFlank_ = 0.0f;
    /// The place held while waiting.
    Place place_;
    /// The decision this frame asked for a place; one not asked for is given up.
    bool placeWanted_ = false;
    /// Game time before which an enemy that found no place does not look again.
    float nextPlaceLook_ = 0.0f;
    /// Walking round the target, and on which depth side of it (+1 or -1).
    bool goingRound_ = false;
    float detourSign_ = 1.0f;
    /// The tactic turned to engaging since the last decision.
    bool turnCame_ = false;
    /// The side of the target this enemy walks round to (0 when it does not), and until when it may.
    int flankSide_ = 0;
    float flankUntil_ = 0.0f;
    /// Seconds the walk has been getting nowhere; the depth direction and end time of a step aside.
    float blockedFor_ = 0.0f;
    float sidestepSign_ = -1.0f;
    float sidestepUntil_ = 0.0f;
};

}  // namespace game
