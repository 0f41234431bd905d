// Removes its object a fixed time of game time after the object starts: effects, debris, one-off sounds.
#pragma once

#include "engine/Component.h"

namespace game {

class TimeToLive : public engine::Behaviour {
public:
    /// Seconds of game time from start to removal.
    float LifeTime = 1.0f;

    /// Schedules "DestroyGO" after LifeTime.
    void onStart() override;
    /// Destroys the own object.
    void DestroyGO();
};

}  // namespace game
