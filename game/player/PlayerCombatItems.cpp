// PlayerCombat, items: picking a weapon up from a pickup in reach, swinging it in place of a punch, and
// breaking it once it is worn out.
#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/UnitState.h"
#include "game/player/PlayerCombat.h"
#include "game/player/Weapon.h"

namespace game {

namespace {
// The item changes hands partway through the pickup animation; the player is ready again just after.
constexpr float kPickupHandOver = 0.2f;
constexpr float kPickupDuration = 0.3f;
}  // namespace

void PlayerCombat::ItemInRange(engine::Entity* item) {
    itemInRange = item;
}

void PlayerCombat::ItemOutOfRange(engine::Entity* item) {
    if (itemInRange.get() == item) itemInRange = nullptr;
}

void PlayerCombat::interactWithItem() {
    if (!itemInRange) return;
    trigger(AnimParams::Pickup);
    setState(UNITSTATE::PICKUPITEM);
    SetVelocity(engine::Vec3(0.0f));
    schedule(DelayedCalls::Ready, kPickupDuration);
    schedule(DelayedCalls::pickupItem, kPickupHandOver);
}

void PlayerCombat::pickupItem() {
    if (itemInRange) engine::sendMessage(*itemInRange, Messages::OnPickup, &entity());
}

void PlayerCombat::equipWeapon(const std::shared_ptr<Weapon>& weapon) {
    currentWeapon = weapon;
    if (!weapon) return;
    if (weapon->damageObject) weapon->damageObject->inflictor = &entity();
    if (weapon->playerHandPrefab)
        weapon->playerHand = entity().scene().spawn(weapon->playerHandPrefab.get(), std::nullopt,
                                                    std::nullopt, weaponBone.get());
}

void PlayerCombat::useCurrentWeapon() {
    if (!currentWeapon) return;
    Weapon& weapon = *currentWeapon;
    setState(UNITSTATE::USEWEAPON);
    TurnToDir(currentDirection);
    SetVelocity(engine::Vec3(0.0f));
    lastAttackInput = INPUTACTION::WEAPONATTACK;
    lastAttackTime = static_cast<float>(engine::Time::time());
    lastAttack = weapon.damageObject;
    if (lastAttack) lastAttack->inflictor = &entity();
    lastAttackDirection = currentDirection;
    const float duration = lastAttack ? lastAttack->duration : 0.0f;
    if (lastAttack && !lastAttack->animTrigger.empty()) trigger(lastAttack->animTrigger);
    if (!weapon.useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon.useSound);
    schedule(DelayedCalls::Ready, duration);
    if (weapon.degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
        weapon.useWeapon();
        if (weapon.timesToUse == 0) startRoutine(destroyCurrentWeapon(duration));
    } else if (weapon.degenerateType == DEGENERATETYPE::DEGENERATEONHIT && weapon.timesToUse == 1) {
        startRoutine(destroyCurrentWeapon(duration));
    }
}

engine::Routine PlayerCombat::destroyCurrentWeapon(float delay) {
    co_await engine::seconds(delay);
    const std::shared_ptr<Weapon> weapon = currentWeapon;
    if (!weapon) co_return;
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE)
        GlobalAudioPlayer::PlaySFX(weapon->breakSound);
    // The hand model stays alive to the end of the frame, so the end state can still take its place.
    if (weapon->playerHand) entity().scene().destroy(*weapon->playerHand);
    weapon->BreakWeapon();
    currentWeapon = nullptr;
}

}  // namespace game
