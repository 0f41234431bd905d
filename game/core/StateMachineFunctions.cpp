// StateMachineFunctions registration and its exit notice.
#include "game/core/StateMachineFunctions.h"

#include "engine/Calls.h"
#include "engine/Reflection.h"
#include "game/core/GameNames.h"

namespace game {

// Exposes the flag to data and, on state exit, messages the entity handed in; with the flag at its
// default of false, leaving a state sends nothing.
KNOCKABOUT_STATE_BEHAVIOUR(StateMachineFunctions, engine::StateBehaviour) {
    t.field("NotifyAnimatorOnFinish", &StateMachineFunctions::NotifyAnimatorOnFinish);
}

void StateMachineFunctions::onStateExit(engine::Entity& animatorEntity) {
    if (NotifyAnimatorOnFinish) engine::sendMessage(animatorEntity, Messages::Ready);
}

}  // namespace game
