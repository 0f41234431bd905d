// WeaponPickup: a weapon lying in the level. It tells the player when it comes into or leaves reach; the
// player's punch then starts the pickup move, whose "OnPickup" message hands the weapon over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/player/Weapon.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine

namespace game {

class WeaponPickup : public engine::Behaviour {
public:
    /// The weapon handed to the player; the player keeps this same record.
    WeaponPtr weapon;
    /// Sound played (unpositioned) when picked up; empty plays none.
    std::string SFX;
    /// Effect created at the pickup's position when picked up.
    std::shared_ptr<engine::Template> pickupEffect;
    /// Reach, m.
    float pickUpRange = 1.0f;
    /// The player objects, filled at start.
    std::vector<engine::Ref<engine::Entity>> Players;
    /// The player told that this pickup is in reach, if any.
    engine::Ref<engine::Entity> playerinRange;

    /// Finds every object tagged "Player".
    void onStart() override;
    /// Hears of a player who joins the level later.
    void onEnable() override;
    /// The range test, after every update of the frame.
    void onLateUpdate() override;

    /// The player's "OnPickup" message: effect, sound, the weapon handed over, the pickup removed.
    void OnPickup(engine::Entity* player);
    /// Equips the weapon on the player's PlayerCombat, when it has one.
    void GiveWeaponToPlayer(engine::Entity* player);

private:
    /// A player who joined the level after its start.
    void playerJoined(engine::Entity* player) { Players.emplace_back(player); }

    /// Already picked up: a second message before the removal takes effect does nothing.
    bool pickedUp_ = false;
};

}  // namespace game
