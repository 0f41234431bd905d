// Weapon: the record of a weapon lying in the level and then carried by the player. The pickup that
// configures it and the player's combat share one record (by WeaponPtr), so wear counted by the player is
// the record's own.
#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "game/core/DEGENERATETYPE.h"
#include "game/core/DamageObject.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine

namespace game {

struct Weapon {
    /// Highest number of uses a weapon can hold.
    static constexpr int kMaxUses = 1000;

    /// Display name; nothing reads it.
    std::string weaponName;
    /// The hand model the player carries; equipping creates it at the player's weapon bone.
    std::shared_ptr<engine::Template> playerHandPrefab;
    /// The hand model instance created on equip (empty until then, and once it is removed).
    engine::Ref<engine::Entity> playerHand;
    /// What is left in the world where the hand model was when the weapon breaks.
    std::shared_ptr<engine::Template> WeaponEndState;
    /// Remaining uses, kept within 0 to kMaxUses.
    int timesToUse = 1;
    /// Wear per swing, or per swing that reaches something damageable.
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    /// The attack performed with the weapon.
    DamageObjectPtr damageObject;
    /// Sound played at every swing; empty plays none.
    std::string useSound;
    /// Sound of breaking; empty plays none.
    std::string breakSound;

    /// One use less, never below 0.
    void useWeapon();
    /// A swing reached something damageable: wear when it wears per hit, and let the last landing swing
    /// sound like breaking.
    void onHitSomething();
    /// Leaves the end state where the hand model is, when both are there.
    void BreakWeapon();
};

/// Weapon records are shared between the pickup and the player, never copied.
using WeaponPtr = std::shared_ptr<Weapon>;

}  // namespace game
