// Grab and throw, the parts that do not depend on who holds whom: what a hold asks of the one held, and
// what a thrown body does to those it flies into. Enemies answer IGrabbable today; the fighter's hold
// (PlayerCombatGrab.cpp) takes any unit that does.
#pragma once

#include <vector>

#include "engine/Layers.h"
#include "engine/Ref.h"
#include "game/core/DamageObject.h"

namespace engine {
class Entity;
}

namespace game {

/// A unit that can be held and thrown.
class IGrabbable {
public:
    virtual ~IGrabbable() = default;
    /// Alive and staggered (just hit, not down): a hold can take it, and one that has it goes on.
    [[nodiscard]] virtual bool grabbable() const = 0;
    /// Held: staggered in place with nothing of its own pending until LetGo.
    virtual void Grabbed() = 0;
    /// The hold ends; `ready` stands the unit ready at once, else what comes next (a throw) decides.
    virtual void LetGo(bool ready) = 0;
    /// Off its feet in a knock-down's flight, as after a throw.
    [[nodiscard]] virtual bool flying() const = 0;
};

/// The grabbable unit on `unit`, or null.
[[nodiscard]] IGrabbable* grabbableOf(engine::Entity* unit);

/// A thrown unit's flight seen from the throw: every unit on `hits` it comes within 0.8 m of takes the
/// throw's blow, once, for as long as it flies.
class ThrownBody {
public:
    /// Longest a flight is followed, seconds.
    static constexpr float kLongestFlight = 2.0f;

    ThrownBody(engine::Ref<engine::Entity> thrown, DamageObjectPtr impact, engine::LayerMask hits);
    /// After a physics step: hands the blow to those the body has reached; whether it still flies.
    bool fly();

private:
    engine::Ref<engine::Entity> thrown_;
    DamageObjectPtr impact_;
    engine::LayerMask hits_;
    /// Those hit already.
    std::vector<engine::Ref<engine::Entity>> caught_;
};

}  // namespace game
