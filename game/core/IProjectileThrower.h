// IProjectileThrower: what a thrown projectile takes from its thrower when a clip spawns one. The player's
// combat component and the enemies implement it; units without it leave projectiles as their templates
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
    /// The attack record the projectile carries instead of its template's (the held weapon's, an enemy's
    /// thrown attack), or null.
    [[nodiscard]] virtual DamageObjectPtr weaponAttack() const = 0;
    /// The hand bone weapons hang from (weaponBone), or the object holding the spawn marker, or null.
    [[nodiscard]] virtual engine::Entity* weaponBoneEntity() const = 0;
};

}  // namespace game
