// Base of the collider components. A collider on an entity with a RigidBody is part of that body; without
// one it is static. Disabling it, or deactivating its entity, takes it out of the physics world at once.
// Colliders of one entity, or of an entity and its descendants, never push or report each other.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class RigidBody;
template <class T>
class TypeBuilder;

namespace physics {
class PhysicsWorld;
struct ColliderSlot;
}  // namespace physics

class Collider : public Behaviour {
public:
    /// The shape a collider stands for.
    enum class Shape { Box, Sphere, Capsule };

    ~Collider() override;

    /// Centre of the shape in the entity's local space.
    [[nodiscard]] const Vec3& center() const { return center_; }
    /// Moves the shape's centre in the entity's local space.
    void setCenter(const Vec3& center);
    /// Whether the collider is a trigger volume: it reports overlaps and stops nothing.
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger volume or a solid one; an existing overlap enters at the next step.
    void setTrigger(bool trigger);
    /// Friction coefficient; contacts multiply both sides' values, so 0 on a unit means no friction.
    [[nodiscard]] float friction() const { return friction_; }
    /// Sets the friction coefficient (negative values are taken as 0).
    void setFriction(float friction);

    /// The world-space box that holds the shape, from the current transform.
    [[nodiscard]] virtual Bounds bounds() const = 0;
    /// Which shape this is.
    [[nodiscard]] virtual Shape shape() const = 0;
    /// The rigid body this collider moves with (one on its own entity), or null for a static collider.
    [[nodiscard]] RigidBody* attachedRigidBody() const;
    /// Whether the collider is in the physics world now.
    [[nodiscard]] bool inWorld() const { return slot_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    /// Registers the fields shared by every collider with reflection.
    static void reflect(TypeBuilder<Collider>& t);

protected:
    /// Centre of the shape in world space.
    [[nodiscard]] Vec3 worldCenter() const;
    /// Tells the physics world that the shape's size changed.
    void shapeChanged();
    /// Logs a bad value of this collider, naming its entity.
    void reportBadData(std::string_view reason) const;
    /// Logs any bad size; called when the collider enters the world and when a size is set.
    virtual void validate() const = 0;

private:
    friend class physics::PhysicsWorld;
    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    physics::PhysicsWorld* world_ = nullptr;
    physics::ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
