// The Animator component: parameters by name, forwarded to its runtime, and its reflection.
#include "engine/animation/Animator.h"

#include "AnimatorList.h"
#include "AnimatorRuntime.h"
#include "engine/Reflection.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

// The runtime keeps a reference back to this component and reads its controller on each pass, so
// none has to be set yet.
Animator::Animator() : runtime_(std::make_unique<AnimatorRuntime>(*this)) {}

// Defined here because std::unique_ptr can only delete a complete type, and this file includes
// AnimatorRuntime.h.
Animator::~Animator() = default;

// Goes through the runtime's own setter, which also notes whether a pass is running, so a trigger
// set by a callback outlasts that pass's reset.
void Animator::setTrigger(Name name) {
    runtime_->setTrigger(name);
}

void Animator::resetTrigger(Name name) {
    // An unknown name or a parameter of another kind gives null; the runtime logs it once per name
    // and the call does nothing.
    if (ParameterValue* v = runtime_->parameter(name, ParameterKind::Trigger)) v->flag = false;
}

bool Animator::isTriggerSet(Name name) {
    const ParameterValue* v = runtime_->parameter(name, ParameterKind::Trigger);
    return v && v->flag;
}

void Animator::setBool(Name name, bool value) {
    if (ParameterValue* v = runtime_->parameter(name, ParameterKind::Bool)) v->flag = value;
}

bool Animator::getBool(Name name) {
    const ParameterValue* v = runtime_->parameter(name, ParameterKind::Bool);
    return v && v->flag;
}

void Animator::setFloat(Name name, float value) {
    if (ParameterValue* v = runtime_->parameter(name, ParameterKind::Float)) v->number = value;
}

float Animator::getFloat(Name name) {
    const ParameterValue* v = runtime_->parameter(name, ParameterKind::Float);
    return v ? v->number : 0.0f;
}

// Looks at the assigned controller without logging, and is true for a parameter of any kind.
bool Animator::hasParameter(Name name) const {
    return runtime_->hasParameter(name);
}

void Animator::restart() {
    runtime_->restart();
}

void Animator::advance(float scaledDelta) {
    // A zero or negative product makes the runtime return at once: no playback, events or
    // transitions, and never reverse play.
    runtime_->advance(scaledDelta * speed);
}

std::string_view Animator::currentState() const {
    const AnimatorState* s = runtime_->currentState();
    // The view points into the controller's own string, so it must not outlive that controller.
    return s ? std::string_view(s->name) : std::string_view();
}

std::string_view Animator::nextState() const {
    const AnimatorState* s = runtime_->nextState();
    return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::isInTransition() const {
    return runtime_->inTransition();
}

double Animator::stateTime() const {
    return runtime_->stateTime();
}

float Animator::normalizedTime() const {
    return runtime_->normalizedTime();
}

void Animator::onEnable() {
    AnimatorList::add(*this);
}

void Animator::onDisable() {
    AnimatorList::remove(*this);
}

KNOCKABOUT_REFLECT(Animator, Behaviour) {
    t.field("controller", &Animator::controller);
    t.field("applyRootMotion", &Animator::applyRootMotion);
    t.field("speed", &Animator::speed);
}

}  // namespace engine
