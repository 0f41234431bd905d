// The enemy's decision and death. A dead enemy is left alone: the per-frame decision skips it and a second
// "Death" (every hit at 0 hit points sends one) changes nothing.
#include "game/enemy/EnemyAI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyManager.h"

namespace game {

KNOCKABOUT_REFLECT(EnemyAI, EnemyActions) {
    t.field("enableAI", &EnemyAI::enableAI);
    t.field("ActiveAIStates", &EnemyAI::ActiveAIStates);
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

/// The distances along x to the player of the engaging enemies nearest it on each side, found once a
/// frame: every member of a crowd asks, and each looking at all the others would cost the square of it.
struct EngagedNearest {
    uint64_t frame = std::numeric_limits<uint64_t>::max();
    std::array<std::array<float, kAttackersPerSide>, 2> bySide{};
};
EngagedNearest g_engaged;
[[maybe_unused]] const bool g_engagedReset = engine::Resets::add([] { g_engaged = {}; });

size_t sideOf(float dx) {
    return dx > 0.0f ? 1 : 0;
}

const EngagedNearest& engagedNearest() {
    const uint64_t frame = engine::Time::frameCount();
    if (g_engaged.frame == frame) return g_engaged;
    g_engaged.frame = frame;
    for (auto& side : g_engaged.bySide) side.fill(std::numeric_limits<float>::infinity());
    for (const engine::Ref<engine::Entity>& other : EnemyManager::activeEnemies) {
        const EnemyAI* ai = other ? other->get<EnemyAI>() : nullptr;
        if (!ai || ai->isDead || ai->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        auto& nearest = g_engaged.bySide[sideOf(ai->distanceToTarget.x)];
        // Kept sorted, nearest first: the new distance sinks to its place and the farthest drops out.
        float distance = std::abs(ai->distanceToTarget.x);
        for (float& kept : nearest)
            if (distance < kept) std::swap(distance, kept);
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
    LookAtTarget(target.get());
    if (range != RANGE::ATTACKRANGE) {
        // Two attackers nearer on the same side: this one keeps its distance until one of them goes, so a
        // crowd never walls the player in against the edge of the area.
        if (enemyTactic == ENEMYTACTIC::ENGAGE && sideIsFull()) {
            WalkTo(midRangeDistance, RangeMarging);
            return;
        }
        if (enemyTactic == ENEMYTACTIC::ENGAGE) WalkTo(attackRangeDistance, 0.0f);
        if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, RangeMarging);
    }
    if (range == RANGE::ATTACKRANGE) {
        if (!cliffSpotted) {
            const float now = static_cast<float>(engine::Time::time());
            if (now - lastAttackTime > attackInterval)
                ATTACK();
            else
                Ready();
            return;
        }
        if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, 0.0f);
    }
    if (enemyTactic == ENEMYTACTIC::KEEPMEDIUMDISTANCE) WalkTo(midRangeDistance, RangeMarging);
    if (enemyTactic == ENEMYTACTIC::KEEPFARDISTANCE) WalkTo(farRangeDistance, RangeMarging);
    if (enemyTactic == ENEMYTACTIC::STANDSTILL) Ready();
}

void EnemyAI::SetEnemyTactic(ENEMYTACTIC tactic) {
    enemyTactic = tactic;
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
    DestroyUnit();
}

bool EnemyAI::sideIsFull() const {
    const float myDistance = std::abs(distanceToTarget.x);
    const auto& nearest = engagedNearest().bySide[sideOf(distanceToTarget.x)];
    // An enemy is never nearer than itself, so one among the nearest does not count itself.
    return std::all_of(nearest.begin(), nearest.end(), [myDistance](float d) { return d < myDistance; });
}

bool EnemyAI::aiActsIn(UNITSTATE state) const {
    return std::find(ActiveAIStates.begin(), ActiveAIStates.end(), state) != ActiveAIStates.end();
}

}  // namespace game
