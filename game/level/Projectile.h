// A thrown or shot object: flies straight along the level at a fixed speed and hands its attack to every
// object of its target tag (the enemies, or the players for an enemy's knife) that enters its trigger
// volume.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/core/DIRECTION.h"
#include "game/core/DamageObject.h"
#include "game/core/GameNames.h"

namespace engine {
class Template;
}

namespace game {

class Projectile : public engine::Behaviour {
public:
    /// Flight speed, metres per second.
    float speed = 10.0f;
    /// Sign of the flight along x: Left flies to +x, Right to -x; set by the spawner.
    DIRECTION direction = DIRECTION::Right;
    /// Whether the projectile disappears after damaging a target.
    bool destroyOnHit = false;
    /// Effect created where the projectile is created.
    std::shared_ptr<engine::Template> EffectOnSpawn;
    /// Tag of the objects it damages; every other one it passes through.
    std::string targetTag = Tags::Enemy;
    /// The attack handed to every target it hits.
    DamageObjectPtr damage = std::make_shared<DamageObject>();

    /// Launches: sets the velocity, makes the collider a trigger and creates the spawn effect.
    void onStart() override;
    /// Damages a target entering the trigger volume.
    void onTriggerEnter(engine::Collider& other) override;
    /// Replaces the attack record.
    void SetDamage(const DamageObjectPtr& d);
};

}  // namespace game
