// StateMachineFunctions: a behaviour on animation states that tells the model "Ready" when its state is
// left, so a unit returns to idle as its move's animation ends.
#pragma once

#include "engine/animation/StateBehaviour.h"

namespace game {

class StateMachineFunctions : public engine::StateBehaviour {
public:
    /// Whether leaving the state sends "Ready" to the animator's object.
    bool NotifyAnimatorOnFinish = false;

    /// Sends "Ready" (receiver optional) when asked to.
    void onStateExit(engine::Entity& animatorEntity) override;
};

}  // namespace game
