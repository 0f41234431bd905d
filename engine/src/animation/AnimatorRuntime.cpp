// One animator's pass through its controller each frame:
//   1. advance the playing state (and, while blending, the incoming one); fire the events crossed;
//   2. finish a blend that has run its time, telling the old state's behaviours it was left;
//   3. start at most one transition whose conditions hold (triggers it tests are consumed);
//   4. write the blended pose and the root motion.
// Any callback may deactivate the animator; every step checks and stops there.
#include "AnimatorRuntime.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"

namespace engine {
namespace {
// A tiny looping clip on a long frame must not stall the frame.
constexpr double kMaxPassesPerStep = 1000.0;

const char* kindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Float:
            return "a float";
        case ParameterKind::Bool:
            return "a bool";
        case ParameterKind::Trigger:
            return "a trigger";
    }
    return "?";
}
}  // namespace

void AnimatorRuntime::advance(float delta) {
    if (busy_ || !(delta > 0.0f)) return;
    // Dropping the bound controller makes the bind below start from scratch.
    if (std::exchange(restartPending_, false)) controller_.reset();
    bindIfChanged();
    if (!controller_ || controller_->states.empty()) return;
    // Callbacks may swap the controller; the one being played stays alive until the pass ends.
    const std::shared_ptr<AnimatorController> playing = controller_;
    busy_ = true;
    if (!rigBound_) {
        rig_.bind(*controller_, owner_.entity());
        rigBound_ = true;
    }
    rootDelta_ = Vec3(0.0f);
    bool ok = true;
    if (!entered_) {
        entered_ = true;
        ok = enter(current_, controller_->defaultState);
    }
    ok = ok && advancePlayback(delta) && evaluateTransitions();
    if (ok) {
        pose();
        // Root curves are authored in the model's own frame: "forward" is wherever the model faces.
        if (owner_.applyRootMotion && rootDelta_ != Vec3(0.0f)) {
            Transform& t = owner_.transform();
            t.setLocalPosition(t.localPosition() + t.localRotation() * rootDelta_);
        }
    }
    dropUnusedTriggers();
    busy_ = false;
}

void AnimatorRuntime::setTrigger(Name name) {
    if (ParameterValue* v = parameter(name, ParameterKind::Trigger)) {
        v->flag = true;
        v->setInPass = busy_;
    }
}

// Triggers set during this pass (by an event or an exit notice) get the next pass to be taken.
void AnimatorRuntime::dropUnusedTriggers() {
    for (size_t i = 0; i < controller_->parameters.size() && i < values_.size(); ++i) {
        if (!controller_->parameters[i].resetIfUnused) continue;
        ParameterValue& v = values_[i];
        if (v.setInPass)
            v.setInPass = false;
        else
            v.flag = false;
    }
}

void AnimatorRuntime::bindIfChanged() {
    if (owner_.controller == controller_) return;
    controller_ = owner_.controller;
    values_.clear();
    current_ = next_ = Playback{};
    entered_ = inTransition_ = fromSnapshot_ = rigBound_ = false;
    rig_ = PoseRig{};
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back({p.defaultFloat, p.kind == ParameterKind::Bool && p.defaultBool});
}

bool AnimatorRuntime::live() const {
    return owner_.isActiveAndEnabled() && owner_.controller == controller_;
}

const AnimatorState* AnimatorRuntime::stateOf(const Playback& p) const {
    if (!controller_ || p.state < 0 || p.state >= static_cast<int>(controller_->states.size()))
        return nullptr;
    return &controller_->states[static_cast<size_t>(p.state)];
}

float AnimatorRuntime::normalized(const Playback& p) const {
    const AnimatorState* s = stateOf(p);
    if (!s) return 0.0f;
    // A state with nothing to play is over as soon as it begins.
    if (s->length() <= 0.0f) return 1.0f;
    return static_cast<float>(p.time / s->length());
}

ParameterValue* AnimatorRuntime::parameter(Name name, ParameterKind kind) {
    if (!busy_) bindIfChanged();
    const int index = controller_ ? controller_->findParameter(name) : -1;
    if (index >= 0 && controller_->parameters[static_cast<size_t>(index)].kind == kind)
        return &values_[static_cast<size_t>(index)];
    // Games set parameters every frame: the message is built only the first time.
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.push_back(name);
        Log::error(whyNoParameter(name, kind, index));
    }
    return nullptr;
}

std::string AnimatorRuntime::whyNoParameter(Name name, ParameterKind kind, int index) const {
    const std::string who = "Animator on " + quote(owner_.entity().name()) + ": ";
    if (!controller_) return who + "no controller, so no parameter " + quote(name.str());
    if (index < 0)
        return who + "the controller " + quote(controller_->assetName()) + " has no parameter " +
               quote(name.str());
    const ParameterKind actual = controller_->parameters[static_cast<size_t>(index)].kind;
    return who + "the parameter " + quote(name.str()) + " is " + kindName(actual) + ", not " + kindName(kind);
}

bool AnimatorRuntime::hasParameter(Name name) const {
    const AnimatorController* c = owner_.controller.get();
    return c && c->findParameter(name) >= 0;
}

bool AnimatorRuntime::enter(Playback& p, int state) {
    p = Playback{state, 0.0};
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    for (const auto& b : s.behaviours) {
        b->onStateEnter(owner_.entity());
        if (!live()) return false;
    }
    if (!s.clip) return true;
    for (const ClipEvent& e : s.clip->events) {
        if (e.time > 0.0f) break;
        if (!fire(*s.clip, e)) return false;
    }
    return true;
}

bool AnimatorRuntime::notifyExit(int state) {
    for (const auto& b : controller_->states[static_cast<size_t>(state)].behaviours) {
        b->onStateExit(owner_.entity());
        if (!live()) return false;
    }
    return true;
}

bool AnimatorRuntime::step(Playback& p, float delta, bool events, float rootWeight) {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    const double t0 = p.time;
    const double t1 = t0 + static_cast<double>(delta) * static_cast<double>(s.speed);
    p.time = t1;
    if (!s.clip || t1 <= t0) return true;
    if (rootWeight > 0.0f && owner_.applyRootMotion)
        rootDelta_ += s.clip->rootDisplacement(t0, t1, s.loop) * rootWeight;
    return !events || fireEvents(*s.clip, s.loop, t0, t1);
}

// Fires every event whose time lies in (t0, t1], pass by pass for a looping clip.
bool AnimatorRuntime::fireEvents(const AnimationClip& clip, bool looping, double t0, double t1) {
    if (clip.events.empty()) return true;
    const double length = clip.length;
    if (!looping || length <= 0.0) {
        for (const ClipEvent& e : clip.events)
            if (e.time > t0 && e.time <= t1 && !fire(clip, e)) return false;
        return true;
    }
    const double first = std::floor(t0 / length);
    // Counted in whole numbers: far enough in, adding 1 to the pass number changes nothing.
    const double passes = std::min(std::floor(t1 / length) - first, kMaxPassesPerStep);
    for (int i = 0; i <= static_cast<int>(passes); ++i) {
        const double pass = first + static_cast<double>(i);
        for (const ClipEvent& e : clip.events) {
            const double at = pass * length + e.time;
            if (at > t0 && at <= t1 && !fire(clip, e)) return false;
        }
    }
    return true;
}

bool AnimatorRuntime::fire(const AnimationClip& clip, const ClipEvent& event) {
    Entity& entity = owner_.entity();
    if (sendMessage(entity, event.method, event.arg) == 0 && !event.reportedMissing) {
        event.reportedMissing = true;
        Log::dataError(clip.file, event.jsonPath,
                       "no component of " + quote(entity.name()) + " has a method " +
                           quote(event.method.str()) + "; the event is ignored");
    }
    return live();
}

bool AnimatorRuntime::advancePlayback(float delta) {
    if (!inTransition_) return step(current_, delta, true, 1.0f);
    const float w = std::min(1.0f, (blendElapsed_ + delta) / blendTime_);
    // The outgoing state keeps moving for the blend but fires no events.
    if (!step(current_, delta, false, fromSnapshot_ ? 0.0f : 1.0f - w)) return false;
    if (!step(next_, delta, true, w)) return false;
    blendElapsed_ += delta;
    return blendElapsed_ < blendTime_ || completeTransition();
}

bool AnimatorRuntime::completeTransition() {
    const int left = current_.state;
    current_ = next_;
    inTransition_ = fromSnapshot_ = false;
    return notifyExit(left);
}

bool AnimatorRuntime::evaluateTransitions() {
    if (!inTransition_) {
        const int t = findTransition(current_, false);
        return t < 0 || start(t, false);
    }
    const int t = findTransition(next_, true);
    if (t < 0) return true;
    // Interrupted: the blend so far becomes the starting pose, and the state it was leaving is left now.
    sampleBlend(snapshot_);
    const int left = current_.state;
    current_ = next_;
    inTransition_ = false;
    return notifyExit(left) && start(t, true);
}

int AnimatorRuntime::findTransition(const Playback& from, bool interruptingOnly) const {
    const auto fits = [&](int index) {
        const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(index)];
        return (!interruptingOnly || t.interrupts) && holds(t, from);
    };
    for (int index : controller_->anyStateTransitions) {
        const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(index)];
        if ((t.to != from.state || t.toSelf) && fits(index)) return index;
    }
    for (int index : controller_->states[static_cast<size_t>(from.state)].transitions)
        if (fits(index)) return index;
    return -1;
}

bool AnimatorRuntime::holds(const AnimatorTransition& t, const Playback& from) const {
    if (t.hasExitTime && normalized(from) < t.exitTime) return false;
    for (const TransitionCondition& c : t.conditions) {
        const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.test) {
            case ConditionTest::TriggerSet:
            case ConditionTest::IsTrue:
                ok = v.flag;
                break;
            case ConditionTest::IsFalse:
                ok = !v.flag;
                break;
            case ConditionTest::Greater:
                ok = v.number > c.threshold;
                break;
            case ConditionTest::Less:
                ok = v.number < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimatorRuntime::start(int index, bool fromSnapshot) {
    const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(index)];
    for (const TransitionCondition& c : t.conditions)
        if (c.test == ConditionTest::TriggerSet) values_[static_cast<size_t>(c.parameter)] = {};
    if (t.blendTime <= 0.0f) {
        inTransition_ = fromSnapshot_ = false;
        if (!notifyExit(current_.state)) return false;
        return enter(current_, t.to);
    }
    inTransition_ = true;
    fromSnapshot_ = fromSnapshot;
    blendElapsed_ = 0.0f;
    blendTime_ = t.blendTime;
    return enter(next_, t.to);
}

void AnimatorRuntime::samplePlayback(const Playback& p, std::vector<LocalPose>& out) {
    const AnimatorState* s = stateOf(p);
    const AnimationClip* clip = s ? s->clip.get() : nullptr;
    rig_.sample(clip, clip ? clip->passTime(p.time, s->loop) : 0.0f, out);
}

void AnimatorRuntime::sampleBlend(std::vector<LocalPose>& out) {
    if (!inTransition_) {
        samplePlayback(current_, out);
        return;
    }
    // A transition out of a snapshot never reads the state it leaves.
    if (!fromSnapshot_) samplePlayback(current_, from_);
    samplePlayback(next_, to_);
    const float w = blendTime_ > 0.0f ? std::clamp(blendElapsed_ / blendTime_, 0.0f, 1.0f) : 1.0f;
    PoseRig::blend(fromSnapshot_ ? snapshot_ : from_, to_, w, out);
}

void AnimatorRuntime::pose() {
    if (rig_.empty()) return;
    sampleBlend(out_);
    rig_.write(out_);
}

}  // namespace engine
