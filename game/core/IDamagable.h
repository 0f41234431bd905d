// IDamagable: what an attack is delivered to. Hit checks and projectiles find it as a component on the
// object of each collider they touch.
#pragma once

#include "game/core/DamageObject.h"

namespace game {

class IDamagable {
public:
    virtual ~IDamagable() = default;
    /// Receives one hit; the target only reads the record.
    virtual void Hit(const DamageObjectPtr& d) = 0;
};

}  // namespace game
