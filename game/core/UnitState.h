// UnitState: the player character's current state, shared by its movement and combat components.
#pragma once

#include "engine/Component.h"
#include "game/core/UNITSTATE.h"

namespace game {

class UnitState : public engine::Component {
public:
    /// What the player is doing now.
    UNITSTATE currentState = UNITSTATE::IDLE;

    /// Stores `state`.
    void SetState(UNITSTATE state);
};

}  // namespace game
