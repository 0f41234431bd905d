// A trigger volume below or beside the level: whatever falls in is removed, and the level may restart.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
class Entity;
}  // namespace engine

namespace game {

class KillBox : public engine::Behaviour {
public:
    /// Reload the level when the player falls in.
    bool RestartOnPlayerKill = false;
    /// Reload the level when an enemy falls in.
    bool RestartOnEnemyKill = false;

    /// Restarts when asked, then removes what entered.
    void onTriggerEnter(engine::Collider& other) override;

private:
    /// Fades out (when there is an interface) and reloads the active scene.
    engine::Routine RestartRoutine();
    /// With two players: `player` falls out of the fight (his hit points gone, like a death) while
    /// another fights on; whether he did, so nothing restarts and he is not removed.
    [[nodiscard]] static bool fallsOutOfTheFight(engine::Entity& player);
};

}  // namespace game
