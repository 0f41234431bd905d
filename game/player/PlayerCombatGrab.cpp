// PlayerCombat, grab and throw: walking into a staggered enemy holds it for a while; punches knee it, a
// push of the stick throws it ahead or behind, and a blow to the player lets it go.
#include <cmath>
#include <utility>

#include "engine/Entity.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "game/core/GameClock.h"
#include "game/core/Grab.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/PlayerCombat.h"

namespace game {

namespace {
// A stick pushed this far to a side counts as a push.
constexpr float kStickPush = 0.5f;
// Where a back throw sets the held enemy down behind the player before it flies, metres.
constexpr float kBehind = 0.7f;
}  // namespace

void PlayerCombat::holdDuty() {
    if (!heldEnemy) {
        const UNITSTATE s = state();
        if (grabHoldTime > 0.0f && !isDead && isGrounded && (s == UNITSTATE::WALK || s == UNITSTATE::IDLE) &&
            std::abs(pushX_) > kStickPush)
            tryGrab();
        return;
    }
    const IGrabbable* held = grabbableOf(heldEnemy.get());
    const bool stillHeld = held && held->grabbable();
    // A blow to the player (or to the held enemy by someone else) breaks the hold; so does his death.
    if (isDead || !stillHeld || state() != UNITSTATE::THROW || now() - grabTime_ > grabHoldTime)
        releaseHeld(stillHeld);
}

bool PlayerCombat::tryGrab() {
    EnemyManager::getActiveEnemies();
    const engine::Vec3 own = transform().position();
    for (const engine::Ref<engine::Entity>& enemy : EnemyManager::activeEnemies) {
        IGrabbable* grabbable = grabbableOf(enemy.get());
        if (!grabbable || !grabbable->grabbable() || !isFacingTarget(enemy.get())) continue;
        const engine::Vec3 at = enemy->transform().position();
        if (std::abs(at.x - own.x) > grabReach || std::abs(at.z - own.z) > hitZRange / 2.0f) continue;
        grabbable->Grabbed();
        heldEnemy = enemy;
        grabTime_ = now();
        knees_ = 0;
        throwArmed_ = false;
        pressBuffer_.clear();
        setState(UNITSTATE::THROW);
        SetVelocity(engine::Vec3(0.0f));
        return true;
    }
    return false;
}

void PlayerCombat::releaseHeld(bool free) {
    IGrabbable* held = grabbableOf(heldEnemy.get());
    heldEnemy = nullptr;
    if (held) held->LetGo(free);
    if (state() == UNITSTATE::THROW) setState(UNITSTATE::IDLE);
}

bool PlayerCombat::heldPress(INPUTACTION action) {
    if (!heldEnemy) return false;
    IDamagable* held = heldEnemy->get<IDamagable>();
    if (action != INPUTACTION::PUNCH || knees_ >= maxKnees || !held || !KneeData ||
        KneeData->animTrigger.empty())
        return true;
    ++knees_;
    trigger(KneeData->animTrigger);
    lastAttackTime = now();
    KneeData->inflictor = &entity();
    held->Hit(KneeData);
    return true;
}

void PlayerCombat::heldStick(float x) {
    if (std::abs(x) < kStickPush) {
        throwArmed_ = true;
        return;
    }
    if (!throwArmed_ || !ThrowData || ThrowData->animTrigger.empty()) return;
    // Screen right (+x input) is the Right facing.
    const DIRECTION pushed = x > 0.0f ? DIRECTION::Right : DIRECTION::Left;
    throwHeld(pushed == currentDirection);
}

void PlayerCombat::throwHeld(bool forward) {
    engine::Ref<engine::Entity> thrown = heldEnemy;
    IDamagable* held = thrown ? thrown->get<IDamagable>() : nullptr;
    releaseHeld(false);
    if (!held) return;
    if (!forward) {
        // Swung over to the other side: it lands behind where the player stood, and he faces it.
        const engine::Vec3 own = transform().position();
        engine::Vec3 at = thrown->transform().position();
        at.x = own.x - static_cast<float>(currentDirection) * kBehind;
        thrown->transform().setPosition(at);
        currentDirection = currentDirection == DIRECTION::Left ? DIRECTION::Right : DIRECTION::Left;
    }
    doAttack(ThrowData, UNITSTATE::THROW, INPUTACTION::PUNCH);
    held->Hit(ThrowData);
    startRoutine(ThrownFlight(thrown));
}

engine::Routine PlayerCombat::ThrownFlight(engine::Ref<engine::Entity> thrown) {
    ThrownBody body(std::move(thrown), ThrowData, engine::LayerMask::layer(EnemyLayer));
    for (float t = 0.0f; t < ThrownBody::kLongestFlight; t += engine::Time::fixedDelta()) {
        co_await engine::nextFixedStep();
        if (!body.fly()) co_return;
    }
}

}  // namespace game
