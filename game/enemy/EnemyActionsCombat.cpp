// EnemyActions, combat side: attacking, the hit check, the reactions to a hit (block, plain hit,
// knock-down, ground hit), the return to idle and the unit-destroyed event.
//
// A dead enemy stays dead: Ready and Hit leave it alone, so nothing puts it back into a hittable state,
// stops the routine that removes its body, or raises a second unit-destroyed event.
#include <cmath>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/HitFlash.h"
#include "game/core/CameraJolts.h"
#include "game/core/GameClock.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/HitStop.h"
#include "game/core/KnockDown.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyActions.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/PlayerMovement.h"

namespace game {

namespace {
// Passed to StartSlowMotionDelay by feelBlow, and only for blows whose record has slowMotionEffect
// set.
constexpr float kSlowMotionSeconds = 0.2f;
}  // namespace

// Common end of an attack, a hit, a ground hit and a knock-down, each of which schedules it. A
// grabbed enemy is left as it is until LetGo clears the flag. The tell is ended here too, for an
// attack that finishes without a hit check.
void EnemyActions::Ready() {
    if (isDead || grabbed) return;
    endAttackTell();
    enemyState = UNITSTATE::IDLE;
    setAnimTrigger(AnimParams::Idle);
    setAnimFloat(AnimParams::MovementSpeed, 0.0f);
    Move(engine::Vec3(0.0f), 0.0f);
}

// Without a target, or with one that has no PlayerMovement, the answer is false, so the attack
// goes ahead.
bool EnemyActions::targetIsJumping() const {
    const PlayerMovement* movement = target ? target->get<PlayerMovement>() : nullptr;
    return movement && movement->jumpInProgress;
}

DamageObjectPtr EnemyActions::nextAttack() {
    if (AttackList.empty()) {
        reportOnce(reportedNoAttacks_,
                   "EnemyActions on '" + entity().name() + "' has no attacks in its AttackList.");
        return nullptr;
    }
    const int count = static_cast<int>(AttackList.size());
    // A random pick ignores the old counter. In sequence, a counter outside the list restarts at
    // 0, which covers a list that has become shorter.
    if (PickRandomAttack)
        AttackCounter = engine::Random::range(0, count);
    else if (AttackCounter < 0 || AttackCounter >= count)
        AttackCounter = 0;
    DamageObjectPtr entry = AttackList[static_cast<size_t>(AttackCounter)];
    if (!entry) {
        reportOnce(reportedNoAttacks_, "EnemyActions on '" + entity().name() + "': AttackList entry " +
                                           std::to_string(AttackCounter) + " is empty.");
        return nullptr;
    }
    // The counter moves on only once an entry is found, and wraps: with three entries, returning
    // entry 2 sets it to (2 + 1) % 3 = 0.
    if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % count;
    return entry;
}

void EnemyActions::ATTACK() {
    // Checked before nextAttack, so an attack refused because the target is in the air does not
    // use up a turn in the sequence.
    if (!AttackPlayerAirborne && targetIsJumping()) return;
    // An enemy with nothing to play would wait in ATTACK for a "Ready" that never comes.
    const DamageObjectPtr attack = nextAttack();
    if (!attack) return;
    startAttack(attack);
}

// Shared by ATTACK and ThrowAttack. The attack ends by time, not by its hit check: Ready is
// scheduled after the record's duration, and a hit that staggers the enemy cancels that call
// first. lastAttack is what CheckForHit reads later.
void EnemyActions::startAttack(const DamageObjectPtr& attack) {
    enemyState = UNITSTATE::ATTACK;
    Move(engine::Vec3(0.0f), 0.0f);
    LookAtTarget(target.get());
    TurnToDir(currentDirection);
    setAnimTrigger(attack->animTrigger);
    lastAttackTime = now();
    lastAttack = attack;
    // Written into the record itself, because whoever is hit receives only the record and reads
    // from it where the blow came from.
    attack->inflictor = engine::Ref<engine::Entity>(&entity());
    schedule(DelayedCalls::Ready, attack->duration);
    showAttackTell(attack->duration);
}

// Only the distance along x counts, not depth: an enemy at x 2 with its target at x 5 may throw
// once rangedRange is at least 3.
bool EnemyActions::CanThrow() const {
    return RangedAttack && target && now() - lastThrowTime_ >= rangedInterval &&
           std::abs(target->transform().position().x - transform().position().x) <= rangedRange;
}

// Interval and range are not tested here; that is CanThrow's part. A refused throw returns before
// lastThrowTime_ is set, so it does not restart the interval. AttackCounter is not touched either.
bool EnemyActions::ThrowAttack() {
    if (!RangedAttack || (!AttackPlayerAirborne && targetIsJumping())) return false;
    startAttack(RangedAttack);
    lastThrowTime_ = now();
    return true;
}

engine::Entity* EnemyActions::weaponBoneEntity() const {
    return &entity();
}

void EnemyActions::CheckForHit() {
    endAttackTell();
    if (!lastAttack) return;
    // A charge's wind-up ends at its hit check: the run does the hitting.
    if (chargeComing()) {
        startRoutine(ChargeRun());
        return;
    }
    for (IDamagable* damagable : inHitBox(*lastAttack)) damagable->Hit(lastAttack);
}

// The box lies in front of the enemy, with currentDirection's number as the sign along x. With
// collDistance 1.5, CollSize 1 and a direction of 1 it spans 1.0 to 2.0 from the enemy's position.
// Its depth comes from the enemy's hitZRange, not from the attack.
std::vector<IDamagable*> EnemyActions::inHitBox(const DamageObject& a) {
    const engine::Vec3 center =
        transform().position() + engine::Vec3(0.0f, a.collHeight, 0.0f) +
        engine::Vec3(a.collDistance * static_cast<float>(currentDirection), 0.0f, 0.0f);
    const engine::Vec3 half(a.CollSize * 0.5f, a.CollSize * 0.5f, hitZRange * 0.5f);
    // Each collider counts: a target with two colliders in the box is hit twice.
    std::vector<IDamagable*> found;
    for (const engine::Collider* c : engine::Physics::overlapBox(center, half, HitLayerMask)) {
        IDamagable* damagable = c->entity().get<IDamagable>();
        // The enemy's own collider can lie inside the box, so it is left out here.
        if (damagable && damagable != static_cast<IDamagable*>(this)) found.push_back(damagable);
    }
    return found;
}

void EnemyActions::Hit(const DamageObjectPtr& d) {
    if (!d || isDead) return;
    if (!contains(HitableStates, enemyState)) return;
    // A lying enemy is reached by ground attacks only; any other blow passes without effect.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED && !d->isGroundAttack) return;

    // The roll runs from 0 to 99, so a defendChance of 30 blocks on 0 to 29, 30 times in 100; 0
    // never blocks and 100 always does, provided the state allows it and the attack does not
    // override defence.
    const bool blocks = !d->DefenceOverride && contains(defendableStates, enemyState) &&
                        defendChance > static_cast<float>(engine::Random::range(0, 100));
    // Returns before anything is cancelled, so the running attack, its routines and its pending
    // Ready carry on.
    if (!blocks && shrugsOff(*d)) {
        shrugOffHit(d);
        applyHitStop(entity(), *d, false);
        return;
    }
    // The interrupted action's pending Ready must go first, or it would return the enemy to IDLE
    // in the middle of the reaction started below.
    cancelScheduled();
    stopAllRoutines();
    if (animator) animator->stopAllRoutines();
    endAttackTell();
    Move(engine::Vec3(0.0f), 0.0f);
    lastAttackTime = now();
    OnHitTaken.publish(&entity());

    // A blocked blow never reaches takeHit, so it costs no health.
    if (blocks) {
        Defend();
        applyHitStop(entity(), *d, true);
        return;
    }
    takeHit(d);
    applyHitStop(entity(), *d, false);
}

void EnemyActions::HitStop(float seconds) {
    holdForHitStop(*this, animator.get(), lastAttackTime, seconds);
}

// Plays what the blow does whatever the reaction, then takes the health. False means the blow
// killed, and takeHit must then start no reaction over the death. An enemy without a HealthSystem
// cannot die here.
bool EnemyActions::feelBlow(const DamageObject& d) {
    const engine::Vec3 own = transform().position();
    GlobalAudioPlayer::PlaySFXAtPosition(d.hitSFX, own);
    // An attack record without its attacker shows the effect at the enemy's own height.
    const float baseY = d.inflictor ? d.inflictor->transform().position().y : own.y;
    ShowHitEffectAtPosition(engine::Vec3(own.x, baseY + d.collHeight, own.z));
    shakeForBlow(d, own);
    if (d.slowMotionEffect) {
        engine::Camera* camera = engine::Camera::main();
        if (auto* slowMotion = camera ? camera->entity().get<CamSlowMotionDelay>() : nullptr)
            slowMotion->StartSlowMotionDelay(kSlowMotionSeconds);
    }
    if (auto* health = entity().get<HealthSystem>()) {
        // At 0 the "Death" message has run the enemy's death before this returns.
        health->SubstractHealth(d.damage);
        if (health->CurrentHp == 0) return false;
    }
    callHelpersWhenHurt();
    return true;
}

void EnemyActions::takeHit(const DamageObjectPtr& d) {
    if (!feelBlow(*d)) return;
    const engine::Vec3 own = transform().position();
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
        stopAllRoutines();
        enemyState = UNITSTATE::GROUNDHIT;
        startRoutine(GroundHit(hitStopSeconds(*d, false)));
        return;
    }
    const bool attackerAhead = d->inflictor && d->inflictor->transform().position().x > own.x;
    TurnToDir(attackerAhead ? DIRECTION::Left : DIRECTION::Right);
    // A knock-down the enemy resists falls through to the plain hit.
    if (d->knockDown && !resistsKnockDown()) {
        startRoutine(KnockDownSequence(d->inflictor, d->knockBackSpeed, d->landSFX));
        return;
    }
    plainHit(*d);
}

void EnemyActions::plainHit(const DamageObject& d) {
    // The upper bound is exclusive, so the trigger is the prefix followed by 1 or 2.
    setAnimTrigger(std::string(AnimParams::HitPrefix) + std::to_string(engine::Random::range(1, 3)));
    enemyState = UNITSTATE::HIT;
    LookAtTarget(d.inflictor.get());
    if (animator) animator->AddForce(-KnockbackForce);
    // setAgressive sends another attacker back to make room, so it must not run for an enemy
    // already engaging: with three attackers, hitting one would leave only two.
    if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::setAgressive(&entity());
    // Until this fires the enemy stays in HIT, which is also when grabbable() holds.
    schedule(DelayedCalls::Ready, hitRecoveryTime);
}

void EnemyActions::Defend() {
    enemyState = UNITSTATE::DEFEND;
    if (animator) animator->ShowDefendEffect();
    setAnimTrigger(AnimParams::Defend);
    GlobalAudioPlayer::PlaySFX(SoundNames::DefendHit);
    if (animator) animator->currentDirection = currentDirection;
}

void EnemyActions::ShowHitEffectAtPosition(const engine::Vec3& position) {
    const auto effect = engine::Assets::tryLoad<engine::Template>(ResourceNames::HitEffect);
    if (!effect) {
        reportOnce(reportedNoHitEffect_, "EnemyActions on '" + entity().name() + "': no resource named \"" +
                                             ResourceNames::HitEffect + "\" to show.");
        return;
    }
    entity().scene().spawn(effect.get(), position, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EnemyActions::DestroyUnit() {
    if (destroyRaised_) return;
    // Set before publishing, so a listener that calls DestroyUnit again returns at once.
    destroyRaised_ = true;
    OnUnitDestroy.publish(&entity());
}

void EnemyActions::showAttackTell(float seconds) {
    if (attackTellStrength <= 0.0f || !animator) return;
    if (auto* flash = animator->entity().get<HitFlash>()) {
        flash->FlashFor(seconds, attackTellColor, attackTellStrength);
        // Noted only when a flash was really started, so endAttackTell does not stop a flash that
        // something else began.
        tellShowing_ = true;
    }
}

void EnemyActions::endAttackTell() {
    if (!tellShowing_) return;
    tellShowing_ = false;
    if (auto* flash = animator ? animator->entity().get<HitFlash>() : nullptr) flash->StopFlash();
}

bool EnemyActions::grabbable() const {
    return !isDead && canBeGrabbed && enemyState == UNITSTATE::HIT;
}

// Holds from the start of KnockDownSequence, its freeze included, until land() changes the state.
bool EnemyActions::flying() const {
    return enemyState == UNITSTATE::KNOCKDOWN;
}

// No Ready is left pending afterwards, so the enemy stays held in HIT until LetGo.
void EnemyActions::Grabbed() {
    if (isDead) return;
    cancelScheduled();
    stopAllRoutines();
    endAttackTell();
    Move(engine::Vec3(0.0f), 0.0f);
    enemyState = UNITSTATE::HIT;
    grabbed = true;
}

void EnemyActions::LetGo(bool ready) {
    // Cleared first, because Ready does nothing while the flag is set. With ready false the state
    // stays as it was, for the caller to follow up.
    grabbed = false;
    if (ready) Ready();
}

// The state goes from KNOCKDOWN through KNOCKDOWNGROUNDED to STANDUP, and Ready ends it. The
// arguments are taken by value because the routine outlives the call that started it. A hit that
// lands while the enemy lies stops the routine, and GroundHit takes over.
engine::Routine EnemyActions::KnockDownSequence(engine::Ref<engine::Entity> inflictor, float speed,
                                                std::string landSound) {
    enemyState = UNITSTATE::KNOCKDOWN;
    co_await waitOutFreeze();

    // Worked out after the freeze, from where both stand by then. A missing attacker counts as
    // being ahead.
    const bool attackerAhead = !inflictor || inflictor->transform().position().x > transform().position().x;
    const DIRECTION dir = attackerAhead ? DIRECTION::Left : DIRECTION::Right;
    const float d = static_cast<float>(dir);
    currentDirection = dir;
    if (animator) animator->currentDirection = dir;
    TurnToDir(dir);
    // The push runs against the direction's sign. With a direction of 1, a speed of 6 gives -6
    // along x; a speed of 0 falls back to KnockbackForce.
    co_await knockDownFlight(
        engine::Vec3(-d * (speed > 0.0f ? speed : KnockbackForce), KnockdownUpForce, 0.0f));
    land(landSound);
    // An enemy's slide blends once a physics step.
    co_await slideToRest(engine::nextFixedStep());

    Move(engine::Vec3(0.0f), 0.0f);
    co_await lieThenStandUp(KnockdownTimeout);
    enemyState = UNITSTATE::STANDUP;
    schedule(DelayedCalls::Ready, standUpTime);
}

void EnemyActions::land(const std::string& sound) {
    setAnimTrigger(AnimParams::KnockDown_End);
    playLandingSound(sound, transform().position());
    setAnimFloat(AnimParams::MovementSpeed, 0.0f);
    if (animator) animator->ShowDustEffectLand();
    enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    Move(engine::Vec3(0.0f), 0.0f);
    shakeForLanding();
}

UnitAnimator* EnemyActions::knockDownModel() const {
    return animator.get();
}

engine::RigidBody* EnemyActions::knockDownBody() const {
    return rb.get();
}

bool EnemyActions::knockDownGrounded() {
    return IsGrounded();
}

void EnemyActions::knockDownPush(engine::Vec3 velocity) {
    SetVelocity(velocity);
}

// The hit's freeze is added to the time on the ground, so it does not shorten it: a timeout of 1 s
// and a freeze of 0.1 s wait 1.1 s.
engine::Routine EnemyActions::GroundHit(float freeze) {
    cancelScheduled();
    GlobalAudioPlayer::PlaySFXAtPosition(SoundNames::EnemyGroundPunchHit, transform().position());
    setAnimTrigger(AnimParams::GroundHit);
    co_await engine::seconds(KnockdownTimeout + freeze);
    // The enemy may have died during the wait, and a dead one must not be animated back onto its
    // feet.
    if (!isDead) setAnimTrigger(AnimParams::StandUp);
    // Until this "Ready" the enemy stays in GROUNDHIT, which no hit reaches.
    schedule(DelayedCalls::Ready, standUpTime);
}

}  // namespace game
