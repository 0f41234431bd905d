// PlayerCombat, reactions: blocking while defend is held, taking hits, the hit counter that turns quick
// hits into a knockdown, the knockdown itself, and death with the way to the game-over screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/CameraJolts.h"
#include "game/core/GameClock.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/core/HitStop.h"
#include "game/core/KnockDown.h"
#include "game/core/PlayerSpawnPoint.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UIFader.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// The plain hit reaction's push; a blocked hit uses hitKnockBackForce instead.
constexpr float kHitPush = 1.5f;
// Yaw (degrees) that reads as facing Left when the facing cannot follow the input.
constexpr int kLeftYawMin = 180;
constexpr int kLeftYawMax = 256;
// The ray starts at the capsule's centre and must reach slightly past its lower end, or a player
// standing exactly on the floor could miss it.
constexpr float kGroundRayMargin = 0.1f;
constexpr float kDeathToFade = 2.0f;
constexpr float kFadeDuration = 1.3f;

[[nodiscard]] bool contains(const std::vector<UNITSTATE>& list, UNITSTATE s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

// Raises or lowers the guard. Lowering goes to IDLE whatever the state was. Raising stands him
// still, and with canTurnWhileDefending off it reads the facing back from the body's yaw, so a
// stick pushed the other way does not turn him.
void PlayerCombat::Defend(bool defend) {
    setBool(AnimParams::Defend, defend);
    if (!defend) {
        setState(UNITSTATE::IDLE);
        return;
    }
    DIRECTION d = currentDirection;
    if (!canTurnWhileDefending) {
        // Rounding comes before the comparison and both ends count: a yaw of 179.6 becomes 180 and
        // reads as Left, 256.4 becomes 256 and is Left too, 257 is Right.
        const int yaw = static_cast<int>(std::lround(transform().yawDegrees()));
        d = yaw >= kLeftYawMin && yaw <= kLeftYawMax ? DIRECTION::Left : DIRECTION::Right;
        currentDirection = d;
    }
    TurnToDir(d);
    SetVelocity(engine::Vec3(0.0f));
    setState(UNITSTATE::DEFEND);
}

// Entry point for a blow. It is dropped when d is null, when it comes less than hitThreshold
// seconds after the last unblocked one, or when the state is not in HitableStates. A blocked blow
// leaves LastHitTime alone, so it does not start that interval.
void PlayerCombat::Hit(const DamageObjectPtr& d) {
    if (!d) return;
    const UNITSTATE s = state();
    if (now() < LastHitTime + hitThreshold || !contains(HitableStates, s)) return;
    const bool blocked = receiveHit(d);
    applyHitStop(entity(), *d, blocked);
}

void PlayerCombat::HitStop(float seconds) {
    holdForHitStop(*this, animator.get(), lastAttackTime, seconds);
}

// Returns true just for a blocked blow. Scheduled calls go first: a Ready left over from an attack
// would otherwise end the coming reaction early.
bool PlayerCombat::receiveHit(const DamageObjectPtr& d) {
    cancelScheduled();
    shakeForBlow(*d, transform().position());
    const bool facing = isFacingTarget(d->inflictor.get());
    // The argument is a DamageObjectPtr, so this picks the overload that shows the block and
    // pushes him back, not the one that raises or lowers the guard.
    if (state() == UNITSTATE::DEFEND && !d->DefenceOverride && (facing || blockAttacksFromBehind)) {
        Defend(d);
        return true;
    }
    setBool(AnimParams::Defend, false);
    // Must come before LastHitTime is written, because the counter measures the gap from the
    // previous hit.
    UpdateHitCounter();
    LastHitTime = now();
    if (animator) animator->ShowHitEffect();
    if (auto* health = entity().get<HealthSystem>()) {
        health->SubstractHealth(d->damage);
        // The "Death" message has done the rest.
        if (health->CurrentHp == 0) return false;
    }
    // Three ways to the ground: enough quick hits in a row, being struck in the air, or a blow
    // that knocks down by itself. A player already in KNOCKDOWN does not start a second one here.
    if ((hitKnockDownCount >= knockdownHitCount || !IsGrounded() || d->knockDown) &&
        state() != UNITSTATE::KNOCKDOWN)
        startKnockDown(d);
    else
        hitReaction(d, facing);
    return false;
}

// The count is cleared so that the next knockdown needs a full run of hits again. Stopping the
// named routine first keeps two sequences from driving the body at once. The routine takes its
// inflictor and sound by value, since it runs on long after this call has returned.
void PlayerCombat::startKnockDown(const DamageObjectPtr& d) {
    hitKnockDownCount = 0;
    stopRoutine(DelayedCalls::KnockDownSequence);
    startRoutine(DelayedCalls::KnockDownSequence, KnockDownSequence(d->inflictor, d->landSFX));
    playVoice(d->hitSFX);
    playVoice(knockdownVoiceSFX);
}

void PlayerCombat::hitReaction(const DamageObjectPtr& d, bool facingInflictor) {
    trigger(AnimParams::HitPrefix + std::to_string(engine::Random::range(1, 3)));
    SetVelocity(engine::Vec3(0.0f));
    setState(UNITSTATE::HIT);
    // The push goes along the facing: backwards when facing the attacker.
    if (animator) animator->AddForce(facingInflictor ? -kHitPush : kHitPush);
    playVoice(d->hitSFX);
    playVoice(hitVoiceSFX);
    // The way out of HIT. Another hit before then cancels this call in receiveHit, and its own
    // reaction schedules a new one, so the recovery time starts over.
    schedule(DelayedCalls::Ready, hitRecoveryTime);
}

// A blocked blow costs no health and leaves both the hit counter and the DEFEND state as they are;
// the player is just pushed, away from an attacker he faces and forwards when struck from behind.
void PlayerCombat::Defend(const DamageObjectPtr& d) {
    if (animator) animator->ShowDefendEffect();
    playVoice(defenceHitSFX);
    if (animator)
        animator->AddForce(isFacingTarget(d->inflictor.get()) ? -hitKnockBackForce : hitKnockBackForce);
}

// Each gap is measured from the hit before, not from the first of the run. With a reset time of 2
// s, hits at 10, 11.5 and 13 s count 1, 2, 3 although the first and last are 3 s apart; a next one
// at 15 s starts again at 1.
void PlayerCombat::UpdateHitCounter() {
    if (now() - LastHitTime < static_cast<float>(hitKnockDownResetTime))
        ++hitKnockDownCount;
    else
        hitKnockDownCount = 1;
    LastHitTime = now();
}

UnitAnimator* PlayerCombat::knockDownModel() const {
    return animator.get();
}

engine::RigidBody* PlayerCombat::knockDownBody() const {
    return rb.get();
}

bool PlayerCombat::knockDownGrounded() {
    return IsGrounded();
}

void PlayerCombat::knockDownPush(engine::Vec3 velocity) {
    SetVelocity(velocity);
}

bool PlayerCombat::IsGrounded() const {
    const auto* capsule = entity().get<engine::CapsuleCollider>();
    const engine::Vec3 centre = capsule ? capsule->center() : engine::Vec3(0.0f);
    const float halfHeight = capsule ? capsule->bounds().size().y / 2.0f : 0.0f;
    const auto hit =
        engine::Physics::raycast(transform().position() + centre, engine::Vec3(0.0f, -1.0f, 0.0f),
                                 halfHeight + kGroundRayMargin, engine::LayerMask::layer(EnvironmentLayer));
    return hit.has_value();
}

// Runs the whole fall: wait out the freeze, turn to the attacker, fly, land and slide, lie, stand
// up, back to IDLE. Death and Revive stop it at whichever wait it has reached.
engine::Routine PlayerCombat::KnockDownSequence(engine::Ref<engine::Entity> inflictor,
                                                std::string landSound) {
    setState(UNITSTATE::KNOCKDOWN);
    // A running push would fight the throw.
    if (animator) animator->stopAllRoutines();
    co_await waitOutFreeze();

    // The attacker is looked at after the wait and may be gone by then; that, or an equal x, gives
    // -1. With the attacker at x 5 and the player at 3, dir is 1: he turns towards +x and is
    // thrown towards -x, away from the blow.
    const float dir =
        inflictor && inflictor->transform().position().x > transform().position().x ? 1.0f : -1.0f;
    currentDirection = static_cast<DIRECTION>(static_cast<int>(dir));
    TurnToDir(currentDirection);
    if (auto* movement = entity().get<PlayerMovement>()) {
        // A jump routine left running would notice the landing itself and set LAND in the middle
        // of the knockdown. PlayerMovement keeps its own facing, so it has to be told the new one
        // as well.
        movement->CancelJump();
        movement->SetDirection(currentDirection);
    }
    co_await knockDownFlight(engine::Vec3(KnockbackForce * -dir, KnockdownUpForce, 0.0f));

    co_await KnockDownLanding(landSound);
    SetVelocity(engine::Vec3(0.0f));
    co_await lieThenStandUp(KnockdownTimeout);
    setState(UNITSTATE::STANDUP);
    co_await engine::seconds(KnockdownStandUpTime);
    setState(UNITSTATE::IDLE);
}

// Ends when the slide does, so the sequence does not begin the lying time while he still moves.
engine::Routine PlayerCombat::KnockDownLanding(std::string sound) {
    trigger(AnimParams::KnockDown_End);
    shakeForLanding();
    if (animator) animator->ShowDustEffectLand();
    playLandingSound(sound, transform().position());
    // The player's slide blends once a frame.
    co_await slideToRest(engine::nextFrame());
}

// A second call does nothing while isDead is set. Routines are stopped before ReStartLevel is
// started; the other way round, the way to the game-over screen would be stopped with them.
void PlayerCombat::Death() {
    if (isDead) return;
    isDead = true;
    stopAllRoutines();
    if (animator) animator->stopAllRoutines();
    cancelScheduled();
    SetVelocity(engine::Vec3(0.0f));
    playVoice(DeathVoiceSFX);
    setBool(AnimParams::Death, true);
    if (othersFightOn()) {
        // He leaves the fight and may come back; his attackers turn to the others.
        PlayerSpawnPoint::playerDown(entity(), playerIndex);
        EnemyManager::SetEnemyTactics();
        return;
    }
    EnemyManager::PlayerHasDied();
    startRoutine(ReStartLevel());
}

// Compares by entity, so the answer is right whether or not this player is still in the list when
// he dies.
bool PlayerCombat::othersFightOn() const {
    if (!GlobalPlayerData::twoPlayers()) return false;
    for (const engine::Entity* p : EnemyManager::playersInTheFight())
        if (p != &entity()) return true;
    return false;
}

// Clearing isDead also lets him die again, since Death returns at once while it is set.
void PlayerCombat::Revive() {
    isDead = false;
    stopAllRoutines();
    cancelScheduled();
    setState(UNITSTATE::IDLE);
    SetVelocity(engine::Vec3(0.0f));
    if (animator && animator->animator) animator->animator->restart();
    // The crowd is shared out again with him in it (his hit points are back by the next hand-out).
    EnemyManager::SetEnemyTactics();
}

// The screen comes 2.0 + 1.3 = 3.3 s after death. The manager is held as a Ref and tested again
// after the fade because it may be destroyed during the wait. Without a fader the wait is the
// same, just with no fade.
engine::Routine PlayerCombat::ReStartLevel() {
    co_await engine::seconds(kDeathToFade);
    const engine::Ref<UIManager> ui(entity().scene().find<UIManager>());
    if (!ui) co_return;
    if (ui->UI_fader) ui->UI_fader->Fade(UIFader::FADE::FadeOut, kFadeDuration, 0.0f);
    co_await engine::seconds(kFadeDuration);
    if (!ui) co_return;
    ui->DisableAllScreens();
    ui->ShowMenu(ScreenNames::GameOver, true);
}

}  // namespace game
