// Components and behaviours. A Component is data on an entity; a Behaviour adds the enabled flag, the
// lifecycle hooks, routines and delayed calls by name.
//
// Hook order: onCreate (once, when the entity is first active), onEnable, onStart (once, before the first
// fixed step, update or late update), then onFixedStep / onUpdate / onLateUpdate each frame, onDisable,
// onDestroy. The engine calls a per-frame hook only on behaviours whose class overrides it, in update
// order (a class may declare `static constexpr int kUpdateOrder = -10;`, lower runs first, default 0),
// then in start order.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/CallArg.h"
#include "engine/Names.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {

class Entity;
class Transform;
class Collider;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override = default;

    /// The entity this component belongs to.
    [[nodiscard]] Entity& entity() const { return *entity_; }
    /// Shortcut for entity().transform().
    [[nodiscard]] Transform& transform() const;
    /// Reflection of the concrete type, or null for an unreflected type.
    [[nodiscard]] const TypeInfo* typeInfo() const { return type_; }
    /// The data name of the concrete type ("" when unreflected).
    [[nodiscard]] std::string_view typeName() const;
    /// Attach order number; within one entity it is the component order.
    [[nodiscard]] uint64_t serial() const { return serial_; }

    /// Calls `method` on every component of this entity that has it.
    void sendMessage(Name method, const CallArg& arg = {}) const;

private:
    friend class Entity;
    friend class Scene;
    Entity* entity_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t serial_ = 0;
};

/// The per-frame phases a behaviour can take part in.
enum Phase : uint8_t { kPhaseFixedStep = 1, kPhaseUpdate = 2, kPhaseLateUpdate = 4 };

class Behaviour : public Component {
public:
    /// The own enabled flag.
    [[nodiscard]] bool enabled() const { return enabled_; }
    /// Enables or disables; onEnable/onDisable run when the effective state changes.
    void setEnabled(bool enabled);
    /// Enabled, on an entity active in the hierarchy, and created.
    [[nodiscard]] bool isActiveAndEnabled() const { return live_; }

    // Lifecycle hooks, called by the engine. Public so the engine can tell which ones a class overrides.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedStep() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}

    /// Starts a routine owned by this behaviour; it runs to its first suspension now.
    void startRoutine(Routine routine);
    /// Starts a named routine, which stopRoutine(name) can end.
    void startRoutine(Name name, Routine routine);
    /// Ends this behaviour's routines of that name.
    void stopRoutine(Name name);
    /// Ends all of this behaviour's routines.
    void stopAllRoutines();

    /// Calls this component's method `method` after `delay` seconds of game time.
    void schedule(Name method, float delay);
    /// Drops all of this component's pending delayed calls.
    void cancelScheduled();
    /// Moves all of this component's pending delayed calls `seconds` later (nothing for 0 or less).
    void postponeScheduled(float seconds);

    /// Subscribes `fn` of this behaviour to `event` until the behaviour is disabled or destroyed; call it
    /// from onEnable.
    template <class E, class T, class... A>
    void listen(E& event, void (T::*fn)(A...)) {
        listening_.push_back(event.subscribe(static_cast<T*>(this), fn));
    }

    /// Phases this behaviour takes part in (set from the hooks its class overrides).
    [[nodiscard]] uint8_t phases() const { return phases_; }
    /// Where its class runs in each phase: lower first (its kUpdateOrder, else 0).
    [[nodiscard]] int updateOrder() const { return updateOrder_; }

private:
    friend class Entity;
    friend class Scene;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyed_ = false;
    uint8_t phases_ = 0;
    int updateOrder_ = 0;
    std::vector<Subscription> listening_;
};

/// The phases a behaviour class uses, found from the hooks it overrides.
template <class T>
constexpr uint8_t phasesOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Hook = void (Behaviour::*)();
        uint8_t phases = 0;
        if (!std::is_same_v<decltype(&T::onFixedStep), Hook>) phases |= kPhaseFixedStep;
        if (!std::is_same_v<decltype(&T::onUpdate), Hook>) phases |= kPhaseUpdate;
        if (!std::is_same_v<decltype(&T::onLateUpdate), Hook>) phases |= kPhaseLateUpdate;
        return phases;
    }
}

/// A class's update order: its `static constexpr int kUpdateOrder` (inherited too), else 0.
template <class T>
constexpr int updateOrderOf() {
    if constexpr (requires { T::kUpdateOrder; })
        return static_cast<int>(T::kUpdateOrder);
    else
        return 0;
}

}  // namespace engine
