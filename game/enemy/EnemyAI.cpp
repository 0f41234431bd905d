// The enemy's decision and death. A dead enemy is left alone: the per-frame decision skips it and a second
// "Death" (every hit at 0 hit points sends one) changes nothing.
#include "game/enemy/EnemyAI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/PlayerMovement.h"

namespace game {

KNOCKABOUT_REFLECT(EnemyAI, EnemyActions) {
    t.field("enableAI", &EnemyAI::enableAI);
    t.field("ActiveAIStates", &EnemyAI::ActiveAIStates);
    t.field("waitingPlaceSpacing", &EnemyAI::waitingPlaceSpacing);
    t.field("flankChance", &EnemyAI::flankChance);
    t.field("surroundTarget", &EnemyAI::surroundTarget);
    t.field("backAttackPace", &EnemyAI::backAttackPace);
    t.field("sidestepWhenBlocked", &EnemyAI::sidestepWhenBlocked);
    t.field("keepAwayMin", &EnemyAI::keepAwayMin);
    t.field("keepAwayMax", &EnemyAI::keepAwayMax);
    t.method("SetZSpread", &EnemyAI::SetZSpread);
    t.method("Death", &EnemyAI::Death);
    t.method("AI", &EnemyAI::AI);
    t.method("SetEnemyTactic", &EnemyAI::SetEnemyTactic);
}

namespace {
/// Delay of the depth spread, so the enemies starting together have all registered.
constexpr float kZSpreadDelay = 0.1f;
/// How far a depth offset stays inside the attack band when it would leave it.
constexpr float kZSpreadInset = 0.1f;
/// Seconds a dead enemy lies still before it blinks out.
constexpr float kBlinkDelay = 2.0f;
/// Attackers that close in on the player from one side at once.
constexpr int kAttackersPerSide = 2;

/// The engaging enemies nearest the player on each side, with their distances along x, found once a
/// frame: every member of a crowd asks, and each looking at all the others would cost the square of it.
struct EngagedNearest {
    struct Entry {
        float distance = std::numeric_limits<float>::infinity();
        const EnemyAI* ai = nullptr;
    };
    uint64_t frame = std::numeric_limits<uint64_t>::max();
    std::array<std::array<Entry, kAttackersPerSide>, 2> bySide{};
};
EngagedNearest g_engaged;
[[maybe_unused]] const bool g_engagedReset = engine::Resets::add([] { g_engaged = {}; });

size_t sideOf(float dx) {
    return dx > 0.0f ? 1 : 0;
}

/// Places per side of the target along x (columns, in spacings from it) and across the depth (rows, in
/// spacings either side of its depth).
constexpr int kPlaceColumns = 32;
constexpr int kPlaceRowsEachWay = 2;
constexpr int kPlaceRows = 2 * kPlaceRowsEachWay + 1;
/// What one column farther out weighs against a place nearer the enemy, in squared metres: more than any
/// walk across the band, so a column fills before the next one is used.
constexpr float kRingCost = 100.0f;
/// Seconds an enemy that found no free place waits before it looks again.
constexpr float kPlaceLookInterval = 0.25f;
/// Nearest free places tried for a way in before the enemy keeps to its band for the frame.
constexpr int kPlaceTries = 6;
/// A walk is blocked when the body moves at under this share of a wanted speed of at least the minimum,
/// for this long; it then steps aside in depth for a while, to the side with room a probe this far finds.
constexpr float kBlockedWantedSpeed = 0.5f;
constexpr float kBlockedShare = 0.25f;
constexpr float kBlockedSeconds = 0.3f;
constexpr float kSidestepSeconds = 0.6f;
constexpr float kSidestepProbe = 1.0f;
/// Height above the feet of the look from the target to a place, past low kerbs to the walls.
constexpr float kReachProbeHeight = 1.0f;
/// A walk round to the target's front is given up after this long.
constexpr float kFlankSeconds = 3.0f;
/// How far out along x, in attack ranges, the second attacker on a side still sets off round the target,
/// and how long it has to get there.
constexpr float kSpreadFlankNearest = 2.0f;
constexpr float kSpreadFlankSeconds = 6.0f;
/// A thrower throws only with the target this near its own depth: the projectile flies along x.
constexpr float kThrowLineUp = 0.3f;

/// Who holds each place around the target, rebuilt once a frame from the waiting enemies and kept up as
/// they choose: a choice costs one look at each place, not one at every other enemy.
struct PlaceGrid {
    uint64_t frame = std::numeric_limits<uint64_t>::max();
    const engine::Entity* target = nullptr;
    std::array<const EnemyAI*, 2 * kPlaceColumns * kPlaceRows> holder{};
    std::array<int, 2> waiting{};

    static size_t cell(const EnemyAI::Place& p) {
        const size_t side = p.side > 0 ? 1 : 0;
        return (side * kPlaceColumns + static_cast<size_t>(p.column)) * kPlaceRows +
               static_cast<size_t>(p.row + kPlaceRowsEachWay);
    }
    void take(const EnemyAI::Place& p, const EnemyAI* ai) {
        holder[cell(p)] = ai;
        ++waiting[p.side > 0 ? 1 : 0];
    }
};
// One grid per player: with two, the crowd round each shares out his own places, and enemies of both
// asking in turn do not rebuild one grid back and forth.
std::array<PlaceGrid, 2> g_places;
[[maybe_unused]] const bool g_placesReset = engine::Resets::add([] { g_places = {}; });

/// The grid kept for `target`, else one not yet used this frame (else the first).
PlaceGrid& gridSlot(const engine::Entity* target, uint64_t frame) {
    for (PlaceGrid& g : g_places)
        if (g.target == target) return g;
    for (PlaceGrid& g : g_places)
        if (g.frame != frame) return g;
    return g_places.front();
}

PlaceGrid& placeGrid(const engine::Entity* target) {
    const uint64_t frame = engine::Time::frameCount();
    PlaceGrid& grid = gridSlot(target, frame);
    if (grid.frame == frame && grid.target == target) return grid;
    grid.frame = frame;
    grid.target = target;
    grid.holder.fill(nullptr);
    grid.waiting.fill(0);
    for (const engine::Ref<EnemyAI>& other : EnemyManager::activeAIs) {
        const EnemyAI* ai = other.get();
        if (!ai || ai->isDead || ai->place().side == 0 || ai->target.get() != target) continue;
        if (!grid.holder[PlaceGrid::cell(ai->place())]) grid.take(ai->place(), ai);
    }
    return grid;
}

int signOf(float v) {
    return v >= 0.0f ? 1 : -1;
}

const EngagedNearest& engagedNearest() {
    const uint64_t frame = engine::Time::frameCount();
    if (g_engaged.frame == frame) return g_engaged;
    g_engaged.frame = frame;
    for (auto& side : g_engaged.bySide) side.fill({});
    for (const engine::Ref<EnemyAI>& other : EnemyManager::activeAIs) {
        const EnemyAI* ai = other.get();
        if (!ai || ai->isDead || ai->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        // One on its way round counts on the side it is going to.
        const size_t side = ai->flankSide() != 0 ? sideOf(-static_cast<float>(ai->flankSide()))
                                                 : sideOf(ai->distanceToTarget.x);
        auto& nearest = g_engaged.bySide[side];
        // Kept sorted, nearest first: the new one sinks to its place and the farthest drops out.
        EngagedNearest::Entry entry{std::abs(ai->distanceToTarget.x), ai};
        for (EngagedNearest::Entry& kept : nearest)
            if (entry.distance < kept.distance) std::swap(entry, kept);
    }
    return g_engaged;
}
}  // namespace

void EnemyAI::onStart() {
    EnemyManager::AddEnemy(&entity());
    ZSpread = static_cast<float>(EnemyManager::enemyList.size()) - 1.0f;
    schedule(DelayedCalls::SetZSpread, kZSpreadDelay);
    if (randomizeValues) SetRandomValues();
    OnStart();
}

void EnemyAI::onUpdate() {
    // A dead enemy stays as Death left it; Ready would make it hittable again.
    if (isDead) return;
    if (GlobalPlayerData::twoPlayers()) keepTargetInTheFight();
    if (!target || !enableAI) {
        Ready();
        return;
    }
    range = GetDistanceToTarget();
    if (aiActsIn(enemyState) && targetSpotted)
        AI();
    else if (glm::length(distanceToTarget) < sightDistance)
        targetSpotted = true;
}

void EnemyAI::keepTargetInTheFight() {
    const engine::Entity* current = target.get();
    const HealthSystem* health = current ? current->get<HealthSystem>() : nullptr;
    if (current && current->activeInHierarchy() && (!health || health->currentHp() > 0)) return;
    const std::vector<engine::Entity*> players = EnemyManager::playersInTheFight();
    if (players.empty()) return;
    const std::vector<int> none(players.size(), 0);
    target = players[EnemyManager::pickTarget(entity(), nullptr, players, none, 1)];
}

void EnemyAI::onFixedStep() {
    OnFixedUpdate();
}

void EnemyAI::onLateUpdate() {
    OnLateUpdate();
}

RANGE EnemyAI::GetDistanceToTarget() {
    if (!target) return RANGE::FARRANGE;
    distanceToTarget = target->transform().position() - transform().position();
    distance = glm::length(distanceToTarget);
    const float dx = std::abs(distanceToTarget.x);
    const float dz = std::abs(distanceToTarget.z);
    if (dx <= attackRangeDistance) return dz >= hitZRange * 0.5f ? RANGE::CLOSERANGE : RANGE::ATTACKRANGE;
    if (dx < midRangeDistance) return RANGE::CLOSERANGE;
    if (dx > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
    return RANGE::FARRANGE;
}

void EnemyAI::AI() {
    placeWanted_ = false;
    decide();
    if (!placeWanted_) place_ = {};
    if (sidestepWhenBlocked) sidestepIfBlocked();
}

void EnemyAI::sidestepIfBlocked() {
    const float now = static_cast<float>(engine::Time::time());
    const engine::Vec3 wanted(fixedVelocity.x, 0.0f, fixedVelocity.z);
    const float wantedSpeed = glm::length(wanted);
    if (enemyState != UNITSTATE::WALK || wantedSpeed < kBlockedWantedSpeed || !rb) {
        blockedFor_ = 0.0f;
        return;
    }
    if (now < sidestepUntil_) {
        Move(engine::Vec3(0.0f, 0.0f, sidestepSign_), walkSpeed);
        return;
    }
    const engine::Vec3 moving = rb->velocity();
    const bool stuck = glm::length(engine::Vec3(moving.x, 0.0f, moving.z)) < kBlockedShare * wantedSpeed;
    blockedFor_ = stuck ? blockedFor_ + engine::Time::delta() : 0.0f;
    if (blockedFor_ < kBlockedSeconds) return;
    // Towards the open depth side; with room on both, the other one than last time.
    const engine::Vec3 own = transform().position();
    const engine::Vec3 step(0.0f, 0.0f, kSidestepProbe);
    const bool front = CanStandAt(own + step);
    const bool back = CanStandAt(own - step);
    sidestepSign_ = front && back ? -sidestepSign_ : (front ? 1.0f : -1.0f);
    sidestepUntil_ = now + kSidestepSeconds;
    blockedFor_ = 0.0f;
    Move(engine::Vec3(0.0f, 0.0f, sidestepSign_), walkSpeed);
}

void EnemyAI::decide() {
    if (keepAwayMax > 0.0f) {
        keepAway();
        return;
    }
    LookAtTarget(target.get());
    if (enemyTactic == ENEMYTACTIC::ENGAGE) {
        if (std::exchange(turnCame_, false)) considerFlank();
        if (flankSide_ != 0 && flank()) return;
        if (canChargeNow()) {
            Charge();
            return;
        }
    }
    if (range != RANGE::ATTACKRANGE) {
        // Two attackers nearer on the same side: this one keeps its distance until one of them goes, so a
        // crowd never walls the player in against the edge of the area.
        if (enemyTactic == ENEMYTACTIC::ENGAGE && sideIsFull()) {
            waitTurn(midRangeDistance);
            return;
        }
        if (enemyTactic == ENEMYTACTIC::ENGAGE) {
            if (surroundTarget && spreadRoundTheTarget()) return;
            WalkTo(attackRangeDistance, 0.0f);
        }
        if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) waitTurn(closeRangeDistance);
    }
    if (range == RANGE::ATTACKRANGE) {
        if (!cliffSpotted) {
            const float now = static_cast<float>(engine::Time::time());
            if (now - lastAttackTime > attackInterval * (behindTargetsBack() ? backAttackPace : 1.0f))
                ATTACK();
            else
                Ready();
            return;
        }
        if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, 0.0f);
    }
    if (enemyTactic == ENEMYTACTIC::KEEPMEDIUMDISTANCE) waitTurn(midRangeDistance);
    if (enemyTactic == ENEMYTACTIC::KEEPFARDISTANCE) waitTurn(farRangeDistance);
    if (enemyTactic == ENEMYTACTIC::STANDSTILL) Ready();
}

void EnemyAI::keepAway() {
    LookAtTarget(target.get());
    const float now = static_cast<float>(engine::Time::time());
    if (range == RANGE::ATTACKRANGE && now - lastAttackTime > attackInterval) {
        ATTACK();
        return;
    }
    const float dx = distanceToTarget.x;
    if (std::abs(distanceToTarget.z) <= kThrowLineUp && CanThrow() && ThrowAttack()) return;
    // The nearest point of the band on the enemy's own side of the target, at the target's depth.
    const engine::Vec3 t = target->transform().position();
    const float away = glm::clamp(std::abs(dx), keepAwayMin, keepAwayMax);
    const engine::Vec3 goal(t.x - static_cast<float>(signOf(dx)) * away, t.y, t.z);
    if (!WalkToPoint(goal)) Ready();
}

void EnemyAI::SetEnemyTactic(ENEMYTACTIC tactic) {
    if (tactic == ENEMYTACTIC::ENGAGE && enemyTactic != ENEMYTACTIC::ENGAGE) turnCame_ = true;
    if (tactic != ENEMYTACTIC::ENGAGE) flankSide_ = 0;
    enemyTactic = tactic;
}

void EnemyAI::waitTurn(float distance) {
    if (!walkToPlace(distance)) WalkTo(distance, RangeMarging);
}

bool EnemyAI::walkToPlace(float distance) {
    if (waitingPlaceSpacing <= 0.0f || !target) return false;
    if (!holdsPlace(distance)) {
        // Looking for a place costs a few physics queries: one that found none waits before it looks again.
        const float now = static_cast<float>(engine::Time::time());
        if (now < nextPlaceLook_) return false;
        place_ = choosePlace(distance);
        if (place_.side == 0) {
            nextPlaceLook_ = now + kPlaceLookInterval;
            return false;
        }
        placeGrid(target.get()).take(place_, this);
    }
    placeWanted_ = true;
    // A barred way gives the place up; the next frame chooses again.
    if (!walkRouted(placePoint(place_), place_.side)) place_ = {};
    return true;
}

bool EnemyAI::holdsPlace(float distance) const {
    if (place_.side == 0) return false;
    const PlaceGrid& grid = placeGrid(target.get());
    const EnemyAI* holder = grid.holder[PlaceGrid::cell(place_)];
    const float columnDistance = static_cast<float>(place_.column) * waitingPlaceSpacing;
    return (!holder || holder == this) && columnDistance >= distance - 1e-4f;
}

EnemyAI::Place EnemyAI::choosePlace(float distance) const {
    const int firstColumn = static_cast<int>(std::ceil(distance / waitingPlaceSpacing - 1e-4f));
    if (firstColumn >= kPlaceColumns) return {};
    // The side with fewer waiting first, so the crowd stands in front and behind; on a tie its own side.
    const PlaceGrid& grid = placeGrid(target.get());
    const int ownSide = signOf(transform().position().x - target->transform().position().x);
    const int ownCount = grid.waiting[ownSide > 0 ? 1 : 0];
    const int otherCount = grid.waiting[ownSide > 0 ? 0 : 1];
    const int first = otherCount < ownCount ? -ownSide : ownSide;
    const Place found = nearestFreePlace(first, firstColumn);
    return found.side != 0 ? found : nearestFreePlace(-first, firstColumn);
}

EnemyAI::Place EnemyAI::nearestFreePlace(int side, int firstColumn) const {
    const PlaceGrid& grid = placeGrid(target.get());
    const engine::Vec3 own = transform().position();
    std::vector<std::pair<float, Place>> free;
    for (int column = firstColumn; column < kPlaceColumns; ++column)
        for (int row = -kPlaceRowsEachWay; row <= kPlaceRowsEachWay; ++row) {
            const Place p{side, column, row};
            if (grid.holder[PlaceGrid::cell(p)]) continue;
            // The inner columns fill first, each enemy taking the row nearest it.
            const engine::Vec3 d = placePoint(p) - own;
            const float ring = static_cast<float>(column - firstColumn) * kRingCost;
            free.emplace_back(ring + d.x * d.x + d.z * d.z, p);
        }
    const size_t tries = std::min<size_t>(kPlaceTries, free.size());
    std::partial_sort(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(tries), free.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < tries; ++i)
        if (placeIsOpen(placePoint(free[i].second))) return free[i].second;
    return {};
}

bool EnemyAI::placeIsOpen(const engine::Vec3& feet) const {
    // A place beyond a wall (the wave's limit, the band's edge) or over a pit is no place to wait.
    if (!CanStandAt(feet)) return false;
    const engine::Vec3 t = target->transform().position();
    const engine::Vec3 from(t.x, feet.y + kReachProbeHeight, t.z);
    const engine::Vec3 way = feet + engine::Vec3(0.0f, kReachProbeHeight, 0.0f) - from;
    const float length = glm::length(way);
    return length < 1e-4f || !engine::Physics::raycast(from, way / length, length, CollisionLayer);
}

engine::Vec3 EnemyAI::placePoint(const Place& place) const {
    // On the ground the enemy stands on, wherever the target is: one knocked into the air moves no place.
    const engine::Vec3 own = transform().position();
    const engine::Vec3 t = target ? target->transform().position() : own;
    return engine::Vec3(t.x + static_cast<float>(place.side * place.column) * waitingPlaceSpacing, own.y,
                        t.z + static_cast<float>(place.row) * waitingPlaceSpacing);
}

engine::Vec3 EnemyAI::routeTo(const engine::Vec3& goal, int side) {
    const engine::Vec3 t = target->transform().position();
    const engine::Vec3 own = transform().position();
    const float across = attackRangeDistance * 0.5f;
    if ((own.x - t.x) * static_cast<float>(side) >= across) {
        goingRound_ = false;
        return goal;
    }
    // Round the target at a depth clear of it and of its attackers, on the depth side the enemy is on.
    if (!goingRound_) detourSign_ = static_cast<float>(signOf(own.z - t.z));
    goingRound_ = true;
    const float detour = hitZRange * 0.5f + 2.0f * (capsule ? capsule->radius() : 0.0f);
    return engine::Vec3(t.x + static_cast<float>(side) * attackRangeDistance, t.y,
                        t.z + detourSign_ * detour);
}

bool EnemyAI::walkRouted(const engine::Vec3& goal, int side) {
    if (WalkToPoint(routeTo(goal, side))) return true;
    if (goingRound_) detourSign_ = -detourSign_;
    return false;
}

void EnemyAI::considerFlank() {
    const auto* movement = target->get<PlayerMovement>();
    const int facing = movement ? static_cast<int>(movement->getCurrentDirection()) : 0;
    if (flankChance <= 0.0f || facing == 0) return;
    const bool behind = (transform().position().x - target->transform().position().x) * facing < 0.0f;
    if (!behind || attackersFull(facing)) return;
    if (flankChance <= static_cast<float>(engine::Random::range(0, 100))) return;
    flankSide_ = facing;
    flankUntil_ = static_cast<float>(engine::Time::time()) + kFlankSeconds;
}

bool EnemyAI::flank() {
    const bool round = (transform().position().x - target->transform().position().x) * flankSide_ >=
                       attackRangeDistance * 0.5f;
    if (round || static_cast<float>(engine::Time::time()) > flankUntil_) {
        flankSide_ = 0;
        goingRound_ = false;
        return false;
    }
    walkRouted(transform().position(), flankSide_);
    return true;
}

void EnemyAI::SetZSpread() {
    const float index = ZSpread;
    const float count = static_cast<float>(EnemyManager::enemyList.size());
    const float r = engine::Random::value01();
    ZSpread = zSpreadMultiplier * 2.0f * r * (index - (count - 1.0f) * 0.5f);
    // Capped on both sides alike: a cap on one side only put half the group on the target's own depth.
    const float cap = attackRangeDistance - kZSpreadInset;
    ZSpread = glm::clamp(ZSpread, -cap, cap);
}

void EnemyAI::Death() {
    if (isDead) return;
    stopAllRoutines();
    cancelScheduled();
    enableAI = false;
    isDead = true;
    if (animator) animator->SetAnimatorBool(AnimParams::isDead, true);
    Move(engine::Vec3(0.0f), 0.0f);

    EnemyManager::RemoveEnemyFromList(&entity());
    entity().setLayer(std::max(0, engine::Layers::byName(LayerNames::Default)));

    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED)
        startRoutine(GroundHit());
    else if (animator)
        animator->SetAnimatorTrigger(AnimParams::Death);
    GlobalAudioPlayer::PlaySFXAtPosition(SoundNames::EnemyDeath, transform().position());

    if (animator) startRoutine(animator->FlickerCoroutine(kBlinkDelay));

    enemyState = UNITSTATE::DEATH;
    dismissHelpers();
    DestroyUnit();
}

bool EnemyAI::sideIsFull() const {
    const float myDistance = std::abs(distanceToTarget.x);
    const auto& nearest = engagedNearest().bySide[sideOf(distanceToTarget.x)];
    // An enemy is never nearer than itself, so one among the nearest does not count itself.
    return std::all_of(nearest.begin(), nearest.end(),
                       [myDistance](const EngagedNearest::Entry& e) { return e.distance < myDistance; });
}

bool EnemyAI::attackersFull(int side) {
    // distanceToTarget points from the enemy to the target: the enemies on the target's +x side have it <0.
    const auto& nearest = engagedNearest().bySide[sideOf(-static_cast<float>(side))];
    return std::all_of(nearest.begin(), nearest.end(),
                       [](const EngagedNearest::Entry& e) { return std::isfinite(e.distance); });
}

bool EnemyAI::behindTargetsBack() const {
    const auto* movement = target ? target->get<PlayerMovement>() : nullptr;
    if (!movement) return false;
    const auto facing = static_cast<float>(movement->getCurrentDirection());
    return (transform().position().x - target->transform().position().x) * facing < 0.0f;
}

bool EnemyAI::spreadRoundTheTarget() {
    if (!target) return false;
    const EngagedNearest& engaged = engagedNearest();
    const size_t side = sideOf(distanceToTarget.x);
    const EnemyAI* first = engaged.bySide[side][0].ai;
    const bool second = engaged.bySide[side][1].ai == this && first && first->target.get() == target.get();
    const bool otherSideFree = !engaged.bySide[1 - side][0].ai;
    // On its way in: near enough to get round in time, not so near that it would only circle the target.
    const float across = std::abs(distanceToTarget.x);
    const bool onTheWayIn = across > kSpreadFlankNearest * attackRangeDistance &&
                            across < midRangeDistance + attackRangeDistance;
    const float now = static_cast<float>(engine::Time::time());
    if (!second || !otherSideFree || !onTheWayIn || now < nextSpreadFlank_) return false;
    // Round as a flank goes, on the depth side away from the first attacker rather than through him; not
    // again at once if the way was barred.
    flankSide_ = distanceToTarget.x > 0.0f ? 1 : -1;
    flankUntil_ = now + kSpreadFlankSeconds;
    goingRound_ = true;
    detourSign_ = first->transform().position().z >= target->transform().position().z ? -1.0f : 1.0f;
    nextSpreadFlank_ = now + 2.0f * kSpreadFlankSeconds;
    return flank();
}

bool EnemyAI::aiActsIn(UNITSTATE state) const {
    return std::find(ActiveAIStates.begin(), ActiveAIStates.end(), state) != ActiveAIStates.end();
}

}  // namespace game
