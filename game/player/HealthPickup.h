// HealthPickup: hit points lying in the level, given to the player the first frame the player is in reach.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine

namespace game {

class HealthPickup : public engine::Behaviour {
public:
    /// Hit points given.
    int RestoreHP = 1;
    /// Sound played at the pickup's position when taken; empty plays none.
    std::string pickupSFX;
    /// Effect created at the pickup's position when taken.
    std::shared_ptr<engine::Template> pickupEffect;
    /// Reach, m.
    float pickUpRange = 1.0f;
    /// The player objects, filled at start.
    std::vector<engine::Ref<engine::Entity>> Players;

    /// Finds every object tagged "Player".
    void onStart() override;
    /// Hears of a player who joins the level later.
    void onEnable() override;
    /// Heals the first player in reach, after every update of the frame.
    void onLateUpdate() override;

    /// Heals the player (logged when it has no HealthSystem), then effect, sound and removal.
    void AddHealthToPlayer(engine::Entity* player);

private:
    /// A player who joined the level after its start.
    void playerJoined(engine::Entity* player) { Players.emplace_back(player); }

    /// Already taken: the pickup heals once, however many players are in reach before it is removed.
    bool taken_ = false;
};

}  // namespace game
