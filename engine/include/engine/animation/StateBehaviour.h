// State behaviours: small reflected classes attached to states of an animator controller, told when an
// animator enters or leaves their state. The game derives from StateBehaviour and registers the class
// in its .cpp with
//
//   KNOCKABOUT_STATE_BEHAVIOUR(StateMachineFunctions, StateBehaviour) {
//       t.field("NotifyAnimatorOnFinish", &StateMachineFunctions::NotifyAnimatorOnFinish);
//   }
//
// One instance per state of a loaded controller serves every animator using it, so per-animator data
// belongs on components of the entity it is given.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Entity;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    /// The animator on `animatorEntity` entered this behaviour's state.
    virtual void onStateEnter(Entity& /*animatorEntity*/) {}
    /// The animator on `animatorEntity` left this behaviour's state.
    virtual void onStateExit(Entity& /*animatorEntity*/) {}

    /// A new behaviour and the address of its most derived object (for loading its reflected fields).
    struct Made {
        std::unique_ptr<StateBehaviour> behaviour;
        void* self = nullptr;
    };
    using Factory = std::function<Made()>;
    /// Registers a factory under a data name; the macro below calls it.
    static bool registerFactory(std::string name, Factory factory);
    /// Builds a behaviour by data name; an empty result when the name is unknown.
    [[nodiscard]] static Made make(std::string_view name);

    template <class T>
    static bool registerClass(const char* name) {
        return registerFactory(name, [] {
            auto t = std::make_unique<T>();
            void* self = t.get();
            return Made{std::move(t), self};
        });
    }
};

}  // namespace engine

/// Registers a state behaviour class (deriving from Base, StateBehaviour or one of its registered
/// subclasses) by its C++ name, followed by the body describing its reflected fields.
#define KNOCKABOUT_STATE_BEHAVIOUR(Type, Base)                           \
    [[maybe_unused]] static const bool knockaboutStateBehaviour_##Type = \
        ::engine::StateBehaviour::registerClass<Type>(#Type);            \
    KNOCKABOUT_REFLECT(Type, Base)
