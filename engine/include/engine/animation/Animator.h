// Animator: plays an animator controller on its entity. Game code sets parameters by name; the animation
// service advances every active animator once a frame (frame step 8) by the scaled delta: transitions,
// clip events, state-exit notices, the pose of the child transforms and, when on, root motion.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Names.h"

namespace engine {

class AnimatorController;
class AnimatorRuntime;

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    /// The controller it plays ("@Name" in data). Changing it starts over in the new default state.
    std::shared_ptr<AnimatorController> controller;
    /// When on, the clips' root-motion curves move this entity's local position, along its own axes.
    bool applyRootMotion = false;
    /// Multiplies the scaled delta; 0 freezes the animator.
    float speed = 1.0f;

    /// Sets a trigger; it stays set until a transition that tests it fires (or resetTrigger), or, for one
    /// declared "resetIfUnused", until the end of the next pass.
    void setTrigger(Name name);
    /// Clears a trigger.
    void resetTrigger(Name name);
    void setBool(Name name, bool value);
    [[nodiscard]] bool getBool(Name name);
    void setFloat(Name name, float value);
    [[nodiscard]] float getFloat(Name name);
    /// Whether a trigger is set and waiting.
    [[nodiscard]] bool isTriggerSet(Name name);
    /// Whether the controller declares a parameter of that name (quietly).
    [[nodiscard]] bool hasParameter(Name name) const;

    /// Plays again from the start at the next advance: the default state at time 0, parameters at their
    /// defaults. (Deactivating an animator only pauses it.)
    void restart();

    /// Advances by `scaledDelta` seconds of game time (times `speed`). The animation service calls this.
    void advance(float scaledDelta);

    /// Name of the playing state ("" before the first advance or without a controller).
    [[nodiscard]] std::string_view currentState() const;
    /// Name of the state being blended into ("" when not in a transition).
    [[nodiscard]] std::string_view nextState() const;
    /// Whether a transition is blending.
    [[nodiscard]] bool isInTransition() const;
    /// Seconds of clip time since the playing state was entered.
    [[nodiscard]] double stateTime() const;
    /// Passes of the playing state's clip played so far (0.5 = halfway through the first).
    [[nodiscard]] float normalizedTime() const;

    void onEnable() override;
    void onDisable() override;

private:
    std::unique_ptr<AnimatorRuntime> runtime_;
};

}  // namespace engine
