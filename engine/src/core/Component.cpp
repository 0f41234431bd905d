// Behaviour conveniences: routines and delayed calls go to the live engine's schedulers.
#include "engine/Component.h"

#include "DelayedCalls.h"
#include "Routines.h"
#include "engine/Calls.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return entity_->transform();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : std::string_view();
}

void Component::sendMessage(Name method, const CallArg& arg) const {
    engine::sendMessage(*entity_, method, arg);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation (while loading) only the flag changes.
    if (created_) entity().scene().onEnabledChanged(*this);
}

void Behaviour::startRoutine(Routine routine) {
    startRoutine(Name(), std::move(routine));
}

void Behaviour::startRoutine(Name name, Routine routine) {
    // Deactivation ends routines, so one started on an inactive entity would outlive that rule.
    if (!entity().activeInHierarchy()) {
        Log::error("startRoutine: " + entity().name() + " is inactive; the routine does not start");
        return;
    }
    Engine::current().routines().start(*this, name, std::move(routine));
}

void Behaviour::stopRoutine(Name name) {
    Engine::current().routines().stop(*this, name);
}

void Behaviour::stopAllRoutines() {
    Engine::current().routines().stopAll(*this);
}

void Behaviour::schedule(Name method, float delay) {
    Engine::current().delayedCalls().schedule(*this, method, delay);
}

void Behaviour::cancelScheduled() {
    Engine::current().delayedCalls().cancel(*this);
}

void Behaviour::postponeScheduled(float seconds) {
    Engine::current().delayedCalls().postpone(*this, seconds);
}

}  // namespace engine
