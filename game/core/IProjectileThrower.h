// IProjectileThrower: what a thrown projectile takes from the player's combat when a clip spawns one.
// The player's combat component implements it; units without it leave projectiles as their templates
// place them.
#pragma once

#include "game/core/DIRECTION.h"
#include "game/core/DamageObject.h"

namespace engine {
class Entity;
}

namespace game {

class IProjectileThrower {
public:
    virtual ~IProjectileThrower() = default;
    /// The thrower's facing (its currentDirection).
    [[nodiscard]] virtual DIRECTION throwDirection() const = 0;
    /// The held weapon's attack record, or null without a weapon.
    [[nodiscard]] virtual DamageObjectPtr weaponAttack() const = 0;
    /// The hand bone weapons hang from (weaponBone), or null.
    [[nodiscard]] virtual engine::Entity* weaponBoneEntity() const = 0;
};

}  // namespace game
