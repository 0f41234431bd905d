// The per-animator side of a controller: parameter values, the playing state and the transition being
// blended, with the rules for events, state-exit notices, poses and root motion.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PoseRig.h"
#include "engine/Math.h"
#include "engine/Names.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

class Animator;

/// A parameter's current value.
struct ParameterValue {
    float number = 0.0f;
    /// A bool's value, or whether a trigger is set.
    bool flag = false;
    /// A trigger set during a pass; a reset-if-unused one then waits for the next pass.
    bool setInPass = false;
};

class AnimatorRuntime {
public:
    explicit AnimatorRuntime(Animator& owner) : owner_(owner) {}

    /// Advances by `delta` seconds (already scaled by time scale and animator speed).
    void advance(float delta);

    /// The value slot of a parameter of the wanted kind, or null after logging (once per name) why not.
    [[nodiscard]] ParameterValue* parameter(Name name, ParameterKind kind);
    /// Sets a trigger, remembering whether a pass is under way.
    void setTrigger(Name name);
    /// Starts over at the next advance: the default state at time 0, parameters at their defaults.
    void restart() { restartPending_ = true; }
    /// Whether the bound controller has that parameter.
    [[nodiscard]] bool hasParameter(Name name) const;

    [[nodiscard]] const AnimatorState* currentState() const { return stateOf(current_); }
    [[nodiscard]] const AnimatorState* nextState() const { return inTransition_ ? stateOf(next_) : nullptr; }
    [[nodiscard]] bool inTransition() const { return inTransition_; }
    [[nodiscard]] double stateTime() const { return current_.time; }
    [[nodiscard]] float normalizedTime() const { return normalized(current_); }

private:
    struct Playback {
        int state = -1;
        /// Clip seconds since the state was entered, not wrapped.
        double time = 0.0;
    };

    void bindIfChanged();
    [[nodiscard]] bool live() const;
    [[nodiscard]] const AnimatorState* stateOf(const Playback& p) const;
    [[nodiscard]] float normalized(const Playback& p) const;

    bool enter(Playback& p, int state);
    bool notifyExit(int state);
    bool step(Playback& p, float delta, bool events, float rootWeight);
    bool fireEvents(const AnimationClip& clip, bool looping, double t0, double t1);
    bool fire(const AnimationClip& clip, const ClipEvent& event);
    bool advancePlayback(float delta);
    bool completeTransition();
    bool evaluateTransitions();
    [[nodiscard]] int findTransition(const Playback& from, bool interruptingOnly) const;
    [[nodiscard]] bool holds(const AnimatorTransition& t, const Playback& from) const;
    bool start(int transition, bool fromSnapshot);
    void samplePlayback(const Playback& p, std::vector<LocalPose>& out);
    void sampleBlend(std::vector<LocalPose>& out);
    void pose();
    void dropUnusedTriggers();
    [[nodiscard]] std::string whyNoParameter(Name name, ParameterKind kind, int index) const;

    Animator& owner_;
    std::shared_ptr<AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    Playback current_;
    Playback next_;
    bool entered_ = false;
    bool restartPending_ = false;
    bool inTransition_ = false;
    bool fromSnapshot_ = false;
    bool busy_ = false;
    bool rigBound_ = false;
    float blendElapsed_ = 0.0f;
    float blendTime_ = 0.0f;
    Vec3 rootDelta_{0.0f};
    PoseRig rig_;
    std::vector<LocalPose> from_;
    std::vector<LocalPose> to_;
    std::vector<LocalPose> snapshot_;
    std::vector<LocalPose> out_;
    /// Parameter names already reported missing or of the wrong kind.
    std::vector<Name> reported_;
};

}  // namespace engine
