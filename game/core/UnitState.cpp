// UnitState registration.
#include "game/core/UnitState.h"

#include "engine/Reflection.h"

namespace game {

// Exposes the player's state by name; SetState overwrites it without checking whether the change
// is allowed.
KNOCKABOUT_REFLECT(UnitState, engine::Component) {
    t.field("currentState", &UnitState::currentState);
    t.method("SetState", &UnitState::SetState);
}

void UnitState::SetState(UNITSTATE state) {
    currentState = state;
}

}  // namespace game
