// PlayerCombat: its data, start-up, per-frame and per-step duties, and the helpers all three concerns share.
#include "game/player/PlayerCombat.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/input/InputManager.h"
#include "game/player/Weapon.h"

namespace game {

// Connects one fighter to its player's input streams, the shared unit state, the animation bridge
// and the body. Input events set the facing or ask for an attack; each update then refreshes the
// ground flag and runs the defend and hold duties, and the late update retries a kept press before
// it carries root motion over to the root. Velocities are not written at once: SetVelocity leaves
// one pending and the next fixed step applies it. The state helpers, like the trigger and bool
// helpers, tolerate a missing component, so the attack code can call them unchecked.
KNOCKABOUT_REFLECT(PlayerCombat, engine::Behaviour) {
    t.field("playerIndex", &PlayerCombat::playerIndex);
    t.method("setPlayerIndex", &PlayerCombat::setPlayerIndex);
    t.field("weaponBone", &PlayerCombat::weaponBone);
    t.field("animator", &PlayerCombat::animator);
    t.field("playerState", &PlayerCombat::playerState);
    t.field("rb", &PlayerCombat::rb);
    t.field("hitZRange", &PlayerCombat::hitZRange);
    t.field("attackNum", &PlayerCombat::attackNum);
    t.field("PunchCombo", &PlayerCombat::PunchCombo);
    t.field("KickCombo", &PlayerCombat::KickCombo);
    t.field("JumpKickData", &PlayerCombat::JumpKickData);
    t.field("GroundPunchData", &PlayerCombat::GroundPunchData);
    t.field("GroundKickData", &PlayerCombat::GroundKickData);
    t.field("DashPunchData", &PlayerCombat::DashPunchData);
    t.field("SpinData", &PlayerCombat::SpinData);
    t.field("spinReach", &PlayerCombat::spinReach);
    t.field("spinHealthCost", &PlayerCombat::spinHealthCost);
    t.field("grabHoldTime", &PlayerCombat::grabHoldTime);
    t.field("grabReach", &PlayerCombat::grabReach);
    t.field("KneeData", &PlayerCombat::KneeData);
    t.field("maxKnees", &PlayerCombat::maxKnees);
    t.field("ThrowData", &PlayerCombat::ThrowData);
    t.field("heldEnemy", &PlayerCombat::heldEnemy);
    t.field("lastAttack", &PlayerCombat::lastAttack);
    t.field("blockAttacksFromBehind", &PlayerCombat::blockAttacksFromBehind);
    t.field("comboContinueOnHit", &PlayerCombat::comboContinueOnHit);
    t.field("resetComboChainOnChangeCombo", &PlayerCombat::resetComboChainOnChangeCombo);
    t.field("invulnerableDuringJump", &PlayerCombat::invulnerableDuringJump);
    t.field("canTurnWhileDefending", &PlayerCombat::canTurnWhileDefending);
    t.field("hitRecoveryTime", &PlayerCombat::hitRecoveryTime);
    t.field("hitThreshold", &PlayerCombat::hitThreshold);
    t.field("hitKnockBackForce", &PlayerCombat::hitKnockBackForce);
    t.field("GroundAttackDistance", &PlayerCombat::GroundAttackDistance);
    t.field("knockdownHitCount", &PlayerCombat::knockdownHitCount);
    t.field("KnockdownTimeout", &PlayerCombat::KnockdownTimeout);
    t.field("KnockdownUpForce", &PlayerCombat::KnockdownUpForce);
    t.field("KnockbackForce", &PlayerCombat::KnockbackForce);
    t.field("KnockdownStandUpTime", &PlayerCombat::KnockdownStandUpTime);
    t.field("knockdownVoiceSFX", &PlayerCombat::knockdownVoiceSFX);
    t.field("hitVoiceSFX", &PlayerCombat::hitVoiceSFX);
    t.field("DeathVoiceSFX", &PlayerCombat::DeathVoiceSFX);
    t.field("defenceHitSFX", &PlayerCombat::defenceHitSFX);
    t.field("currentDirection", &PlayerCombat::currentDirection);
    t.field("itemInRange", &PlayerCombat::itemInRange);
    t.field("currentWeapon", &PlayerCombat::currentWeapon);
    t.field("defendDirection", &PlayerCombat::defendDirection);
    t.field("continuePunchCombo", &PlayerCombat::continuePunchCombo);
    t.field("continueKickCombo", &PlayerCombat::continueKickCombo);
    t.field("lastAttackTime", &PlayerCombat::lastAttackTime);
    t.field("targetHit", &PlayerCombat::targetHit);
    t.field("hitKnockDownCount", &PlayerCombat::hitKnockDownCount);
    t.field("hitKnockDownResetTime", &PlayerCombat::hitKnockDownResetTime);
    t.field("LastHitTime", &PlayerCombat::LastHitTime);
    t.field("isDead", &PlayerCombat::isDead);
    t.field("EnemyLayer", &PlayerCombat::EnemyLayer);
    t.field("DestroyableObjectLayer", &PlayerCombat::DestroyableObjectLayer);
    t.field("EnvironmentLayer", &PlayerCombat::EnvironmentLayer);
    t.field("HitLayerMask", &PlayerCombat::HitLayerMask);
    t.field("isGrounded", &PlayerCombat::isGrounded);
    t.field("fixedVelocity", &PlayerCombat::fixedVelocity);
    t.field("updateVelocity", &PlayerCombat::updateVelocity);
    t.field("inputManager", &PlayerCombat::inputManager);
    t.field("lastAttackInput", &PlayerCombat::lastAttackInput);
    t.field("lastAttackDirection", &PlayerCombat::lastAttackDirection);
    t.field("AttackStates", &PlayerCombat::AttackStates);
    t.field("HitableStates", &PlayerCombat::HitableStates);
    t.field("DefendStates", &PlayerCombat::DefendStates);
    t.field("inputBufferTime", &PlayerCombat::inputBufferTime);
    // Called by name: the bridge ("Ready", "CheckForHit"), delayed calls ("Ready", "pickupItem") and
    // messages ("Death", "ItemInRange", "ItemOutOfRange").
    t.method("Ready", &PlayerCombat::Ready);
    t.method("CheckForHit", &PlayerCombat::CheckForHit);
    t.method("Death", &PlayerCombat::Death);
    t.method("Revive", &PlayerCombat::Revive);
    t.method("pickupItem", &PlayerCombat::pickupItem);
    t.method("ItemInRange", &PlayerCombat::ItemInRange);
    t.method("ItemOutOfRange", &PlayerCombat::ItemOutOfRange);
    t.method("interactWithItem", &PlayerCombat::interactWithItem);
    t.method("useCurrentWeapon", &PlayerCombat::useCurrentWeapon);
    t.method("TurnToDir", &PlayerCombat::TurnToDir);
    t.method("UpdateHitCounter", &PlayerCombat::UpdateHitCounter);
    t.method("Defend", static_cast<void (PlayerCombat::*)(bool)>(&PlayerCombat::Defend));
    t.method("HitStop", &PlayerCombat::HitStop);
}

// Switching off and on again runs onEnable, which listens to the new index's streams. On a
// disabled component the index is just stored, and the next enabling picks it up.
void PlayerCombat::setPlayerIndex(int index) {
    playerIndex = index;
    // The streams are chosen on enabling.
    if (!isActiveAndEnabled()) return;
    setEnabled(false);
    setEnabled(true);
}

// Player one also has index 0, so the result alone does not tell a player from a unit without this
// component.
int PlayerCombat::playerIndexOf(const engine::Entity& unit) {
    const PlayerCombat* combat = unit.get<PlayerCombat>();
    return combat ? combat->playerIndex : 0;
}

// playerIndex is read at this moment only; assigning the field directly later leaves the old
// subscriptions in place, which is why setPlayerIndex exists.
void PlayerCombat::onEnable() {
    listen(InputManager::actionStream(playerIndex), &PlayerCombat::CombatInputEvent);
    listen(InputManager::movementStream(playerIndex), &PlayerCombat::MovementInputEvent);
}

// A missing animator, state or body is logged and start-up goes on, because the later uses test
// each reference for null. The layer numbers must be looked up before HitLayerMask is built from
// two of them.
void PlayerCombat::onStart() {
    engine::Entity& self = entity();
    animator = self.findInChildren<UnitAnimator>();
    playerState = self.get<UnitState>();
    rb = self.get<engine::RigidBody>();
    inputManager = self.scene().find<InputManager>();
    EnemyLayer = engine::Layers::byName(LayerNames::Enemy);
    DestroyableObjectLayer = engine::Layers::byName(LayerNames::DestroyableObject);
    EnvironmentLayer = engine::Layers::byName(LayerNames::Environment);
    HitLayerMask = engine::LayerMask::layer(EnemyLayer) | engine::LayerMask::layer(DestroyableObjectLayer);
    if (!animator) engine::Log::error("No player animator found inside " + self.name());
    if (!playerState) engine::Log::error("No playerState component found on " + self.name());
    if (!rb) engine::Log::error("No rigidbody component found on " + self.name());
    // The two air states are missing from the default HitableStates, so leaving the list alone is
    // what makes jumps invulnerable. The flag is read here once; changing it after start has no
    // effect on the list.
    if (!invulnerableDuringJump) {
        HitableStates.push_back(UNITSTATE::JUMPING);
        HitableStates.push_back(UNITSTATE::JUMPKICK);
    }
}

// The ground flag is refreshed first because the defend test below and later attack presses depend
// on it; without an animator it keeps its last value. Defend also receives a released input, which
// is how blocking can end, so DEFEND has to be among DefendStates itself.
void PlayerCombat::onUpdate() {
    if (animator && animator->animator) isGrounded = animator->animator->getBool(AnimParams::isGrounded);
    // Defend duty. The held state is process-wide, so it is read even when no manager was found.
    const bool defendHeld = InputManager::defendHeld(playerIndex);
    const bool mayDefend = std::find(DefendStates.begin(), DefendStates.end(), state()) != DefendStates.end();
    if (!isDead && isGrounded && mayDefend) Defend(defendHeld);
    holdDuty();
}

// A pending velocity is applied once, after which physics has the body to itself again. Two
// SetVelocity calls between steps leave only the later one in effect.
void PlayerCombat::onFixedStep() {
    if (!updateVelocity) return;
    if (rb) rb->setVelocity(fixedVelocity);
    updateVelocity = false;
}

// Root motion moves the model child away from its parent. The offset is set back to zero and added
// to the root instead, so the root follows the animation and the same offset is not counted again
// next frame. The factor turns the offset by the facing: with a direction value of 1, an offset of
// 0.2 along x moves the root by -0.2. Before the first horizontal input the factor is 0 and the
// root stays put.
void PlayerCombat::onLateUpdate() {
    performBufferedPress();
    if (!animator || !animator->animator || !animator->animator->applyRootMotion) return;
    engine::Transform& model = animator->transform();
    const engine::Vec3 offset = model.localPosition();
    if (offset == engine::Vec3(0.0f)) return;
    model.setLocalPosition(engine::Vec3(0.0f));
    transform().setPosition(transform().position() + offset * -static_cast<float>(currentDirection));
}

// All three components are replaced, the vertical one included, so a caller who wants to keep a
// fall speed has to pass it in.
void PlayerCombat::SetVelocity(engine::Vec3 velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

// The push is stored before the hold test so that it is current in both cases. During a hold the
// stick goes to heldStick and the facing stays as it was. Otherwise an x of 0 keeps the last
// facing, so letting go of the stick does not turn the player.
void PlayerCombat::MovementInputEvent(engine::Vec2 inputVector) {
    pushX_ = inputVector.x;
    if (heldEnemy) {
        heldStick(inputVector.x);
        return;
    }
    if (inputVector.x > 0.0f) currentDirection = DIRECTION::Right;
    if (inputVector.x < 0.0f) currentDirection = DIRECTION::Left;
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
    // A zero facing (before the first input) looks nowhere; lookAlong leaves the rotation alone then.
    transform().lookAlong(engine::Vec3(0.0f, 0.0f, -static_cast<float>(dir)));
}

// A larger x is paired with Left and a smaller one with Right. A target at exactly the same x
// counts as not faced, as does any target while the facing is still 0.
bool PlayerCombat::isFacingTarget(const engine::Entity* g) const {
    if (!g) return false;
    const float gx = g->transform().position().x;
    const float x = transform().position().x;
    return (gx > x && currentDirection == DIRECTION::Left) ||
           (gx < x && currentDirection == DIRECTION::Right);
}

DamageObjectPtr PlayerCombat::weaponAttack() const {
    return currentWeapon ? currentWeapon->damageObject : nullptr;
}

// IDLE as the fallback keeps presses possible on a unit without a UnitState. As setState then
// stores nothing, code that waits for a state it has just set, such as the jump kick's loop, ends
// at its first test.
UNITSTATE PlayerCombat::state() const {
    return playerState ? playerState->currentState : UNITSTATE::IDLE;
}

void PlayerCombat::setState(UNITSTATE s) {
    if (playerState) playerState->currentState = s;
}

void PlayerCombat::trigger(const std::string& name) {
    if (animator) animator->SetAnimatorTrigger(name);
}

void PlayerCombat::setBool(const std::string& name, bool value) {
    if (animator) animator->SetAnimatorBool(name, value);
}

void PlayerCombat::playVoice(const std::string& name) const {
    GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position() + engine::Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace game
