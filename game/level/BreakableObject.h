// Breakable scenery (crates, barrels): a hit plays a sound, may leave a broken version turned away from
// the attacker, may drop an item, and may remove the object.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/core/IDamagable.h"

namespace engine {
class Template;
}

namespace game {

class BreakableObject : public engine::Behaviour, public IDamagable {
public:
    /// Sound played at the object on a hit; empty plays none.
    std::string hitSFX;
    /// Broken version created at the object's place on a hit.
    std::shared_ptr<engine::Template> destroyedGO;
    /// Whether the broken version is turned away from the attacker.
    bool orientToImpactDir = false;
    /// Item that may drop on a hit.
    std::shared_ptr<engine::Template> spawnItem;
    /// Chance of the drop in percent, compared with a random whole number 0..99.
    float spawnChance = 100.0f;
    /// Whether the object is destroyed after a hit.
    bool destroyOnHit = false;

    /// Moves the object to the breakable layer, where hit checks look for it.
    void onStart() override;
    /// Sound, broken version, drop, removal, in that order.
    void Hit(const DamageObjectPtr& DO) override;

private:
    /// Creates the broken version, turned away from the attacker when asked.
    void spawnBroken(const DamageObject* DO);
    /// Drops the item with `spawnChance`, thrown straight up.
    void dropItem();
};

}  // namespace game
