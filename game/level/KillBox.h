// A trigger volume below or beside the level: whatever falls in is removed, and the level may restart.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
}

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
};

}  // namespace game
