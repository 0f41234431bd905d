// Rigid bodies: settings live here; the physics world applies them to the Bullet body.
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "PhysicsWorld.h"
#include "engine/Entity.h"
#include "engine/LoadContext.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

namespace engine {
namespace {
// A mass of 0 or less (or NaN) would break Bullet's inertia; it is logged and made small instead. Data
// reaches it through the setter too, so this is the one check.
float checkedMass(const RigidBody& body, float mass) {
    if (mass > 0.0f) return mass;
    LoadContext::reportBadValue("RigidBody on " + body.entity().name(), "mass must be above 0; using 0.001");
    return 0.001f;
}
}  // namespace

KNOCKABOUT_REFLECT(RigidBody, Behaviour) {
    RigidBody::reflect(t);
}

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    t.property("mass", &RigidBody::mass, &RigidBody::setMass);
    t.property("drag", &RigidBody::drag, &RigidBody::setDrag);
    t.property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity);
    t.property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic);
    t.property("freezeRotation", &RigidBody::freezeRotation, &RigidBody::setFreezeRotation);
}

RigidBody::~RigidBody() {
    if (world_) world_->removeBody(*this);
}

void RigidBody::onEnable() {
    if (auto* world = physics::PhysicsWorld::current()) world->addBody(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->removeBody(*this);
}

Vec3 RigidBody::velocity() const {
    return world_ ? world_->velocityOf(*this) : velocity_;
}

void RigidBody::setVelocity(const Vec3& velocity) {
    // A NaN (say, from a normalised zero vector) would carry the body off for good; such a part counts as 0.
    Vec3 v = velocity;
    bool bad = false;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i])) {
            v[i] = 0.0f;
            bad = true;
        }
    if (bad && !reportedBadVelocity_) {
        reportedBadVelocity_ = true;
        Log::error("RigidBody on " + entity().name() +
                   ": velocity is not finite; its bad parts are taken as 0");
    }
    velocity_ = v;
    if (world_) world_->setVelocityOf(*this, v);
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    settingsChanged();
}

void RigidBody::setMass(float mass) {
    mass_ = checkedMass(*this, mass);
    settingsChanged();
}

void RigidBody::setFreezeRotation(bool frozen) {
    freezeRotation_ = frozen;
    settingsChanged();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag > 0.0f ? drag : 0.0f;
    settingsChanged();
}

bool RigidBody::inWorld() const {
    return record_ && record_->rigidInWorld;
}

void RigidBody::settingsChanged() {
    if (world_) world_->bodyChanged(*this);
}

}  // namespace engine
