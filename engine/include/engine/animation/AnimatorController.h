// An animator controller asset (Animation/NAME.controller.json): parameters, states playing clips, the
// transitions between them and the default state. Shared by every Animator that uses it; the per-animator
// state (parameter values, playing state, times) lives in the Animator.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Names.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateBehaviour.h"

namespace engine {

/// What a parameter holds.
enum class ParameterKind { Float, Bool, Trigger };

/// A declared parameter and its starting value.
struct AnimatorParameter {
    Name name;
    ParameterKind kind = ParameterKind::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
    /// For a trigger: dropped at the end of the animator's next pass if no transition took it, so one
    /// set every frame in a state that has no use for it cannot fire later by surprise.
    bool resetIfUnused = false;
};

/// How a condition tests its parameter.
enum class ConditionTest { TriggerSet, IsTrue, IsFalse, Greater, Less };

/// One condition of a transition; all of a transition's conditions must hold.
struct TransitionCondition {
    /// Index into the controller's parameters.
    int parameter = 0;
    ConditionTest test = ConditionTest::TriggerSet;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    /// Source state index, or kAnyState.
    int from = 0;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    /// Whether the transition waits until the source state's normalised time reaches exitTime.
    bool hasExitTime = false;
    /// Normalised time of the source state (1 = the end of its first pass).
    float exitTime = 1.0f;
    /// Seconds over which the pose blends from the old state to the new.
    float blendTime = 0.0f;
    /// Whether it may start while another transition is still blending.
    bool interrupts = false;
    /// For transitions from any state: whether it may restart the state it leads to.
    bool toSelf = false;
    /// Where it was declared, for messages.
    std::string jsonPath;
};

struct AnimatorState {
    std::string name;
    /// Null for a state that plays nothing.
    std::shared_ptr<AnimationClip> clip;
    /// Clip seconds per second.
    float speed = 1.0f;
    bool loop = false;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    /// Indices of the transitions out of this state, in file order.
    std::vector<int> transitions;

    /// Length of the clip in seconds (0 without one).
    [[nodiscard]] float length() const { return clip ? clip->length : 0.0f; }
};

class AnimatorController : public Asset {
public:
    /// The `from` of a transition from any state.
    static constexpr int kAnyState = -1;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// Indices of the transitions from any state, in file order; they are tried before a state's own.
    std::vector<int> anyStateTransitions;
    int defaultState = 0;
    /// File relative to the assets folder, for messages.
    std::string file;

    /// Index of a parameter, or -1.
    [[nodiscard]] int findParameter(Name name) const;
    /// Index of a state, or -1.
    [[nodiscard]] int findState(std::string_view name) const;
};

}  // namespace engine
