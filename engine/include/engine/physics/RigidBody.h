// A rigid body: makes the colliders of its entity move under gravity, velocity and contacts. Its pose is
// written back into the entity's transform after every physics step; moving the transform from code
// teleports the body before the next one.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

namespace physics {
class PhysicsWorld;
struct EntityRecord;
}  // namespace physics

class RigidBody : public Behaviour {
public:
    ~RigidBody() override;

    /// Linear velocity in metres per second.
    [[nodiscard]] Vec3 velocity() const;
    /// Sets the linear velocity; one set before the body's first step holds. Parts that are not finite are
    /// logged (once per body) and taken as 0.
    void setVelocity(const Vec3& velocity);
    /// Whether world gravity pulls the body.
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    /// Switches gravity on or off for this body.
    void setUseGravity(bool on);
    /// Whether only code moves the body (contacts and velocity do not).
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    /// Makes the body kinematic or dynamic.
    void setKinematic(bool kinematic);
    /// Mass in kilograms.
    [[nodiscard]] float mass() const { return mass_; }
    /// Sets the mass; one not above 0 is logged and clamped to a small positive mass.
    void setMass(float mass);
    /// Whether contacts leave the body's rotation alone (upright units).
    [[nodiscard]] bool freezeRotation() const { return freezeRotation_; }
    /// Freezes or frees the body's rotation.
    void setFreezeRotation(bool frozen);
    /// Linear drag per second: velocity decays as e^(-drag * t).
    [[nodiscard]] float drag() const { return drag_; }
    /// Sets the drag (negative values are taken as 0).
    void setDrag(float drag);
    /// Whether the body is simulated now (enabled, active, with at least one collider).
    [[nodiscard]] bool inWorld() const;

    void onEnable() override;
    void onDisable() override;

    /// Registers the body's fields with reflection.
    static void reflect(TypeBuilder<RigidBody>& t);

private:
    friend class physics::PhysicsWorld;
    void settingsChanged();

    Vec3 velocity_{0.0f};
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    bool reportedBadVelocity_ = false;
    physics::PhysicsWorld* world_ = nullptr;
    physics::EntityRecord* record_ = nullptr;
};

}  // namespace engine
