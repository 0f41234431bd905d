// PlayerCombat, attacks: punch and kick presses become chain steps, ground attacks or the jump kick; a
// chain advances when a press is queued during an attack or arrives inside the previous one's window.
#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/camera/CamShake.h"
#include "game/core/GameClock.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/TypeNameLookup.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/enemy/EnemyActions.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"

namespace game {

namespace {
// The jump kick starts hitting a moment after take-off of the kick.
constexpr float kJumpKickDelay = 0.1f;
// Given to the camera for each damageable object struck, so a kick that strikes three shakes three
// times.
constexpr float kJumpKickShake = 0.1f;
}  // namespace

// attackNum starts at -1 and is shared by both chains, so an index outside the chain is an
// ordinary case. The size is cast to int to keep the comparison signed. An entry inside the chain
// can be null as well, so callers test the result either way.
DamageObjectPtr PlayerCombat::entryAt(const std::vector<DamageObjectPtr>& chain, int index) {
    if (index < 0 || index >= static_cast<int>(chain.size())) return nullptr;
    return chain[static_cast<size_t>(index)];
}

// The record is shared data, so the inflictor is written at each start for the targets that will
// receive it. "Ready" is scheduled by its reflected name after the record's duration and ends the
// attack. A jump kick gets no such call, and its routine runs for as long as the state stays
// JUMPKICK. A null record changes nothing, not even the state.
void PlayerCombat::doAttack(const DamageObjectPtr& d, UNITSTATE state, INPUTACTION inputAction) {
    if (!d) return;
    trigger(d->animTrigger);
    setState(state);
    lastAttack = d;
    d->inflictor = &entity();
    lastAttackTime = now();
    lastAttackInput = inputAction;
    lastAttackDirection = currentDirection;
    TurnToDir(currentDirection);
    SetVelocity(engine::Vec3(0.0f));
    if (state != UNITSTATE::JUMPKICK) schedule("Ready", d->duration);
}

// An attack begun at 10.0 with a duration of 0.4 and a reset time of 0.3 keeps the window open
// until just before 10.7. Ready closes it early after a miss by setting lastAttackTime to 0.
bool PlayerCombat::comboWindowOpen() const {
    return lastAttack && now() < lastAttackTime + lastAttack->duration + lastAttack->comboResetTime;
}

// The order matters: a hold claims the press first, then the spin, and only then the ordinary
// attack. A press that achieves something also discards an older kept one, so that it cannot fire
// afterwards.
void PlayerCombat::CombatInputEvent(INPUTACTION action) {
    if (action != INPUTACTION::PUNCH && action != INPUTACTION::KICK) return;
    if (heldPress(action) || (pressedTogether(action) && trySpin()) || tryAttack(action))
        pressBuffer_.clear();
    else if (inputBufferTime > 0.0f)
        pressBuffer_.keep(action, now());
}

// A kick in frame 120 and a punch in frame 121 count as together; a punch in frame 122 does not.
// The test for kNeverPressed is needed because the unsigned subtraction wraps: in frame 0 it would
// give 1 and pass.
bool PlayerCombat::pressedTogether(INPUTACTION action) {
    const uint64_t frame = engine::Time::frameCount();
    const bool punch = action == INPUTACTION::PUNCH;
    (punch ? punchPressFrame_ : kickPressFrame_) = frame;
    const uint64_t other = punch ? kickPressFrame_ : punchPressFrame_;
    return other != kNeverPressed && frame - other <= 1;
}

// A spin already running is recognised by its record, since it shares the PUNCH state with
// ordinary punches. The first blow's pending "Ready" has to be cancelled, or it would end the spin
// early. The cost is capped at one less than the current points: with a cost of 3, a player at 10
// drops to 7 and one at 3 drops to 1.
bool PlayerCombat::trySpin() {
    auto* health = entity().get<HealthSystem>();
    const UNITSTATE s = state();
    if (!SpinData || SpinData->animTrigger.empty() || !health || health->CurrentHp <= 1 || isDead ||
        !isGrounded || s == UNITSTATE::JUMPING || (s == UNITSTATE::PUNCH && lastAttack == SpinData) ||
        std::find(AttackStates.begin(), AttackStates.end(), s) == AttackStates.end())
        return false;
    // The first of the two presses may have started a blow a frame ago: the spin takes its place.
    cancelScheduled();
    // A step queued by the first blow would otherwise be played by the spin's own Ready.
    continuePunchCombo = false;
    continueKickCombo = false;
    // As after a dash punch, no chain step follows the spin.
    attackNum = static_cast<int>(PunchCombo.size()) - 1;
    doAttack(SpinData, UNITSTATE::PUNCH, INPUTACTION::PUNCH);
    health->SubstractHealth(std::min(spinHealthCost, health->CurrentHp - 1));
    return true;
}

// The second test ignores height. With a reach of 1.5, an object 1.2 away in x and 1.0 in z is
// about 1.56 away and is dropped, even if its collider touches the sphere. lastAttack must be set
// before the call.
std::vector<engine::Collider*> PlayerCombat::spinBox() const {
    const engine::Vec3 own = transform().position();
    std::vector<engine::Collider*> found = engine::Physics::overlapSphere(
        own + engine::Vec3(0.0f, lastAttack->collHeight, 0.0f), spinReach, HitLayerMask);
    // Reach is measured to the middle of what is hit, not to its edge.
    std::erase_if(found, [&](const engine::Collider* c) {
        const engine::Vec3 at = c->entity().transform().position();
        return std::hypot(at.x - own.x, at.z - own.z) > spinReach;
    });
    return found;
}

// A retry goes through tryAttack alone, so a kept press becomes neither a knee nor a spin. When it
// fails, the press stays in the buffer for the next frame until its time is over.
void PlayerCombat::performBufferedPress() {
    const INPUTACTION action = pressBuffer_.pending(now(), inputBufferTime);
    if (action == INPUTACTION::NONE) return;
    // On a jump still leaving the ground the press would be a ground attack that ends the jump: it waits
    // for the lift-off, which does not count against its window.
    if (state() == UNITSTATE::JUMPING && isGrounded) {
        pressBuffer_.keep(action, now());
        return;
    }
    if (tryAttack(action)) pressBuffer_.clear();
}

// The result tells the caller whether the press is used up; false lets it be kept for a later try.
bool PlayerCombat::tryAttack(INPUTACTION action) {
    if (isDead || std::find(AttackStates.begin(), AttackStates.end(), state()) == AttackStates.end())
        return false;
    return action == INPUTACTION::PUNCH ? punchDecision() : kickDecision();
}

// The cases run from most to least specific: pick up, swing the weapon, dash punch, ground punch,
// chain, jump kick. A press during a running punch queues one step at most; a second one returns
// false and may be kept in the buffer.
bool PlayerCombat::punchDecision() {
    const UNITSTATE s = state();
    if (itemInRange && isGrounded && !currentWeapon) {
        interactWithItem();
        return true;
    }
    if (isGrounded && currentWeapon) {
        useCurrentWeapon();
        return true;
    }
    const auto* movement = entity().get<PlayerMovement>();
    if (s == UNITSTATE::WALK && isGrounded && movement && movement->running && DashPunchData &&
        !DashPunchData->animTrigger.empty()) {
        // Nothing of the chain follows a dash punch: the next punch starts the chain afresh.
        attackNum = static_cast<int>(PunchCombo.size()) - 1;
        doAttack(DashPunchData, UNITSTATE::PUNCH, INPUTACTION::PUNCH);
        return true;
    }
    // A running punch is left out so that its chain goes on even when the enemy has just gone
    // down. Over a grounded enemy, a ground punch without a trigger makes the press fail rather
    // than fall back to the chain.
    if (s != UNITSTATE::PUNCH && isGrounded && NearbyEnemyDown()) {
        if (!GroundPunchData || GroundPunchData->animTrigger.empty()) return false;
        doAttack(GroundPunchData, UNITSTATE::GROUNDPUNCH, INPUTACTION::PUNCH);
        return true;
    }
    // attackNum serves both chains. After kick entry 1, a punch inside the window continues with
    // punch entry 2; with this option it goes to -1 first and the chain starts at entry 0.
    if (resetComboChainOnChangeCombo && lastAttackInput != INPUTACTION::PUNCH) attackNum = -1;
    const int last = static_cast<int>(PunchCombo.size()) - 1;
    if (s == UNITSTATE::PUNCH || s == UNITSTATE::KICK) {
        if (s == UNITSTATE::PUNCH && !continuePunchCombo && isGrounded && attackNum < last) {
            continuePunchCombo = true;
            continueKickCombo = false;
            return true;
        }
    } else if (isGrounded) {
        // With three entries, last is 2: inside the window 0 becomes 1 and 1 becomes 2, while 2 or
        // a closed window leads to 0.
        attackNum = comboWindowOpen() && !continuePunchCombo && attackNum < last ? attackNum + 1 : 0;
        const DamageObjectPtr entry = entryAt(PunchCombo, attackNum);
        if (!entry || entry->animTrigger.empty()) return false;
        doAttack(entry, UNITSTATE::PUNCH, INPUTACTION::PUNCH);
        return true;
    }
    return !isGrounded && doJumpKick();
}

// The air case comes first, so the ground attack and the chain below can rely on standing. A kick
// pressed during a punch is refused, not queued, and can still start from the buffer once the
// punch is over.
bool PlayerCombat::kickDecision() {
    const UNITSTATE s = state();
    if (resetComboChainOnChangeCombo && lastAttackInput != INPUTACTION::KICK) attackNum = -1;
    if (!isGrounded) return doJumpKick();
    if (s != UNITSTATE::KICK && NearbyEnemyDown()) {
        if (!GroundKickData || GroundKickData->animTrigger.empty()) return false;
        doAttack(GroundKickData, UNITSTATE::GROUNDKICK, INPUTACTION::KICK);
        return true;
    }
    const int last = static_cast<int>(KickCombo.size()) - 1;
    if (s == UNITSTATE::PUNCH || s == UNITSTATE::KICK) {
        if (s != UNITSTATE::KICK || continueKickCombo || attackNum >= last) return false;
        continueKickCombo = true;
        continuePunchCombo = false;
        return true;
    }
    attackNum = comboWindowOpen() && !continueKickCombo && attackNum < last ? attackNum + 1 : 0;
    // An empty chain has no entry 0: the press does nothing rather than read past the end.
    const DamageObjectPtr entry = entryAt(KickCombo, attackNum);
    if (!entry) return false;
    doAttack(entry, UNITSTATE::KICK, INPUTACTION::KICK);
    return true;
}

// A punch in the air ends up here too, yet the attack is recorded as a KICK input. doAttack has to
// come before the routine, whose loop runs only while the state is JUMPKICK.
bool PlayerCombat::doJumpKick() {
    if (!JumpKickData || JumpKickData->animTrigger.empty()) return false;
    doAttack(JumpKickData, UNITSTATE::JUMPKICK, INPUTACTION::KICK);
    startRoutine(JumpKickInProgress());
    return true;
}

// Ends a blow that doAttack timed. With comboContinueOnHit, a miss drops the queued step and
// closes the combo window, so the next press starts from entry 0.
void PlayerCombat::Ready() {
    if (comboContinueOnHit && !targetHit) {
        continuePunchCombo = false;
        continueKickCombo = false;
        lastAttackTime = 0.0f;
    }
    const bool punch = continuePunchCombo;
    if (!punch && !continueKickCombo) {
        setState(UNITSTATE::IDLE);
        return;
    }
    const std::vector<DamageObjectPtr>& chain = punch ? PunchCombo : KickCombo;
    // Both flags are cleared before the next step starts, so each further step needs a press of
    // its own. The choice of chain has already been saved in punch.
    continuePunchCombo = false;
    continueKickCombo = false;
    const int last = static_cast<int>(chain.size()) - 1;
    // In a chain of three, 0 goes to 1 and 2 wraps to 0. An empty chain has a last of -1, so a
    // count of -1 becomes 0 and entryAt returns null.
    attackNum = attackNum == last ? 0 : attackNum + 1;
    const DamageObjectPtr entry = entryAt(chain, attackNum);
    // A step past the end of its chain (left by the other chain) cannot start: back to readiness.
    if (!entry) {
        setState(UNITSTATE::IDLE);
        return;
    }
    if (entry->animTrigger.empty()) return;
    if (punch)
        doAttack(entry, UNITSTATE::PUNCH, INPUTACTION::PUNCH);
    else
        doAttack(entry, UNITSTATE::KICK, INPUTACTION::KICK);
}

// The centre lies collDistance times the facing along x, so a facing of 0 puts it on the attacker.
// The box query takes half sizes: a CollSize of 1 and a hitZRange of 2 give 0.5, 0.5 and 1.
// lastAttack is dereferenced unchecked, so callers test it first.
std::vector<engine::Collider*> PlayerCombat::hitBox(DIRECTION facing) const {
    const DamageObject& d = *lastAttack;
    const engine::Vec3 centre = transform().position() + engine::Vec3(0.0f, d.collHeight, 0.0f) +
                                engine::Vec3(d.collDistance * static_cast<float>(facing), 0.0f, 0.0f);
    const engine::Vec3 half(d.CollSize / 2.0f, d.CollSize / 2.0f, hitZRange / 2.0f);
    return engine::Physics::overlapBox(centre, half, HitLayerMask);
}

// The box uses the facing stored when the attack began, so input during the blow does not swing it
// to the other side. targetHit is what Ready later consults to keep or drop a queued step. The
// weapon is told once per check, however many targets were struck.
void PlayerCombat::CheckForHit() {
    if (!lastAttack) return;
    const std::vector<engine::Collider*> found =
        lastAttack == SpinData ? spinBox() : hitBox(lastAttackDirection);
    // Keep the record alive even if a target's reaction replaces lastAttack.
    const DamageObjectPtr attack = lastAttack;
    for (engine::Collider* collider : found) {
        if (auto* target = collider->entity().get<IDamagable>()) {
            target->Hit(attack);
            targetHit = true;
        }
    }
    if (found.empty()) targetHit = false;
    if (lastAttackInput == INPUTACTION::WEAPONATTACK && targetHit && currentWeapon)
        currentWeapon->onHitSomething();
}

// The box is tested every frame and follows the current facing. alreadyHit lives as long as the
// routine, so one kick strikes an object once, even if it has several colliders or stays in the
// box for many frames. Objects that cannot be damaged are remembered too.
engine::Routine PlayerCombat::JumpKickInProgress() {
    setBool(AnimParams::JumpKickActive, true);
    std::vector<engine::Ref<engine::Entity>> alreadyHit;
    co_await engine::seconds(kJumpKickDelay);
    while (state() == UNITSTATE::JUMPKICK) {
        if (lastAttack) {
            const DamageObjectPtr attack = lastAttack;
            for (engine::Collider* collider : hitBox(currentDirection)) {
                engine::Entity* object = &collider->entity();
                const bool seen = std::any_of(alreadyHit.begin(), alreadyHit.end(),
                                              [object](const auto& r) { return r.get() == object; });
                if (seen) continue;
                alreadyHit.emplace_back(object);
                if (auto* target = object->get<IDamagable>()) {
                    target->Hit(attack);
                    CamShake::shakeMain(kJumpKickShake);
                }
            }
        }
        co_await engine::nextFrame();
    }
}

// Only the nearest faced enemy decides: with one standing at 0.8 and one lying at 1.2 the answer
// is no, and the press becomes an ordinary blow. The distance includes height and must be below
// GroundAttackDistance, not equal to it.
bool PlayerCombat::NearbyEnemyDown() const {
    float best = GroundAttackDistance;
    engine::Entity* chosen = nullptr;
    EnemyManager::getActiveEnemies();
    for (const engine::Ref<engine::Entity>& enemy : EnemyManager::activeEnemies) {
        if (!enemy || !isFacingTarget(enemy.get())) continue;
        const float distance = glm::distance(enemy->transform().position(), transform().position());
        if (distance < best) {
            chosen = enemy.get();
            best = distance;
        }
    }
    // Every enemy's logic is an EnemyAI, which is an EnemyActions; the state lives in the base.
    const auto* ai =
        chosen ? dynamic_cast<const EnemyActions*>(findComponentNamed(*chosen, "EnemyAI")) : nullptr;
    return ai && ai->enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
}

}  // namespace game
