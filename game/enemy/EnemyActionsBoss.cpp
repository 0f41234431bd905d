// EnemyActions, a boss's side: the charge across the band, the resistance to being knocked down, the poise
// that lets him fight through light blows, and phase two's call for helpers. An enemy whose data sets none
// of them (no ChargeAttack, knockDownBelowHealth 1, poiseHits 0, helperCount 0) never meets these rules.
#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/CameraJolts.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/enemy/EnemyActions.h"

namespace game {

namespace {
float now() {
    return static_cast<float>(engine::Time::time());
}

// How long the roar's tint shows, seconds; where a helper cannot stand, the next place tried is this much
// nearer, metres.
constexpr float kRoarSeconds = 0.8f;
constexpr float kEntryStep = 0.5f;
// Walls in the way of a helper's entry are looked for at this height over the target's feet.
constexpr float kEntryProbeHeight = 1.0f;

// A target knocked down or getting up could not step out of the line: the charge waits for him.
bool targetIsDown(const engine::Entity& target) {
    const UnitState* state = target.get<UnitState>();
    return state &&
           (state->currentState == UNITSTATE::KNOCKDOWN ||
            state->currentState == UNITSTATE::KNOCKDOWNGROUNDED || state->currentState == UNITSTATE::STANDUP);
}
}  // namespace

bool EnemyActions::resistsKnockDown() const {
    const HealthSystem* health = entity().get<HealthSystem>();
    if (!health || health->MaxHp <= 0) return false;
    const float left = static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp);
    return left > knockDownBelowHealth;
}

bool EnemyActions::shrugsOff(const DamageObject& d) {
    if (poiseHits <= 0 || d.knockDown || enemyState == UNITSTATE::KNOCKDOWNGROUNDED) return false;
    const float t = now();
    if (poiseTaken_ > 0 && t - poiseSince_ > poiseWindow) poiseTaken_ = 0;
    if (poiseTaken_ >= poiseHits) {
        poiseTaken_ = 0;
        return false;
    }
    if (poiseTaken_++ == 0) poiseSince_ = t;
    return true;
}

void EnemyActions::shrugOffHit(const DamageObjectPtr& d) {
    OnHitTaken.publish(&entity());
    feelBlow(*d);
}

void EnemyActions::callHelpersWhenHurt() {
    const HealthSystem* health = entity().get<HealthSystem>();
    if (helpersCalled_ || helperCount <= 0 || !health || health->MaxHp <= 0 ||
        static_cast<float>(health->CurrentHp) > helpersBelowHealth * static_cast<float>(health->MaxHp))
        return;
    helpersCalled_ = true;
    const auto templ = engine::Assets::tryLoad<engine::Template>(helperTemplate);
    if (!templ) {
        engine::Log::error("EnemyActions on '" + entity().name() + "': helperTemplate \"" + helperTemplate +
                           "\" names no template; nobody comes.");
        return;
    }
    // The roar: his own call, a tint and a jolt the player cannot miss.
    GlobalAudioPlayer::PlaySFXAtPosition(appearSFX, transform().position());
    showAttackTell(kRoarSeconds);
    shakeForLanding();
    for (int i = 0; i < helperCount; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        if (engine::Entity* helper = entity().scene().spawn(templ.get(), helperEntry(side)))
            helpers_.emplace_back(helper);
    }
}

engine::Vec3 EnemyActions::helperEntry(float side) const {
    const engine::Vec3 from = target ? target->transform().position() : transform().position();
    // Never beyond a wall on that side: a helper there could not come in.
    float reach = helperEntryDistance;
    const engine::Vec3 chest = from + engine::Vec3(0.0f, kEntryProbeHeight, 0.0f);
    if (const auto wall =
            engine::Physics::raycast(chest, engine::Vec3(side, 0.0f, 0.0f), reach, CollisionLayer))
        reach = std::max(0.0f, wall->distance - kEntryStep);
    engine::Vec3 at(from.x + side * reach, from.y, transform().position().z);
    for (float in = 0.0f; in < reach; in += kEntryStep) {
        at.x = from.x + side * (reach - in);
        if (CanStandAt(at)) break;
    }
    return at;
}

void EnemyActions::dismissHelpers() {
    for (const engine::Ref<engine::Entity>& helper : helpers_) {
        auto* health = helper ? helper->get<HealthSystem>() : nullptr;
        if (health && health->CurrentHp > 0) health->SubstractHealth(health->CurrentHp);
    }
}

bool EnemyActions::canChargeNow() const {
    if (!ChargeAttack || !target || isDead || targetIsDown(*target)) return false;
    const float t = now();
    if (t - lastChargeTime_ < chargeInterval || t - lastAttackTime < attackInterval) return false;
    const engine::Vec3 d = target->transform().position() - transform().position();
    const float along = std::abs(d.x);
    return along >= chargeMinDistance && along <= chargeDistance && std::abs(d.z) < hitZRange * 0.5f;
}

void EnemyActions::Charge() {
    if (!ChargeAttack) return;
    enemyState = UNITSTATE::ATTACK;
    Move(engine::Vec3(0.0f), 0.0f);
    LookAtTarget(target.get());
    TurnToDir(currentDirection);
    setAnimTrigger(ChargeAttack->animTrigger);
    lastAttackTime = now();
    lastChargeTime_ = lastAttackTime;
    lastAttack = ChargeAttack;
    ChargeAttack->inflictor = engine::Ref<engine::Entity>(&entity());
    // Should the wind-up's hit check never come, the enemy is still ready after the record's duration.
    schedule(DelayedCalls::Ready, ChargeAttack->duration);
    showAttackTell(ChargeAttack->duration);
}

bool EnemyActions::chargeComing() const {
    return ChargeAttack && lastAttack == ChargeAttack && enemyState == UNITSTATE::ATTACK;
}

engine::Routine EnemyActions::ChargeRun() {
    cancelScheduled();
    const float dir = static_cast<float>(currentDirection);
    moveDirection = engine::Vec3(dir, 0.0f, 0.0f);
    std::vector<engine::Ref<engine::Entity>> struck;
    // The run is timed rather than measured, so a body it cannot push (a crate) does not hold it forever.
    float ran = 0.0f;
    while (ran * chargeSpeed < chargeDistance && !WallSpotted() && !PitfallSpotted()) {
        // A blow that lands holds the run with the enemy's pose.
        const bool frozen = animator && animator->isFrozen();
        if (!frozen) ran += engine::Time::fixedDelta();
        const float vy =
            (rb ? rb->velocity().y : 0.0f) + engine::Physics::gravity().y * engine::Time::fixedDelta();
        SetVelocity(engine::Vec3(frozen ? 0.0f : dir * chargeSpeed, vy, 0.0f));
        for (IDamagable* met : inHitBox(*ChargeAttack)) {
            auto* unit = dynamic_cast<engine::Behaviour*>(met);
            if (!unit) continue;
            const engine::Ref<engine::Entity> who(&unit->entity());
            if (std::find(struck.begin(), struck.end(), who) != struck.end()) continue;
            struck.push_back(who);
            met->Hit(ChargeAttack);
        }
        co_await engine::nextFixedStep();
    }
    Move(engine::Vec3(0.0f), 0.0f);
    setAnimTrigger(AnimParams::Idle);
    schedule(DelayedCalls::Ready, chargeRecoveryTime);
}

}  // namespace game
