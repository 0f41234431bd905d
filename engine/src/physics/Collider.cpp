// The collider base: enters the physics world on enable, leaves it on disable.
#include "engine/physics/Collider.h"

#include <string>

#include "PhysicsWorld.h"
#include "engine/Entity.h"
#include "engine/LoadContext.h"
#include "engine/Reflection.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// Ties a collider to the physics world: enabling validates its values and then adds it to the
// current world, if there is one, while disabling or destruction removes it through world_.
// Setters report changes through the same pointer, so while it is null they just store the value.
KNOCKABOUT_REFLECT(Collider, Behaviour) {
    Collider::reflect(t);
}

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.property("center", &Collider::center, &Collider::setCenter);
    t.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
    t.property("friction", &Collider::friction, &Collider::setFriction);
}

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() {
    validate();
    if (auto* world = physics::PhysicsWorld::current()) world->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    // The comparison is false for NaN as well, so NaN and negative values are both stored as 0.
    friction_ = friction > 0.0f ? friction : 0.0f;
    shapeChanged();
}

RigidBody* Collider::attachedRigidBody() const {
    if (!slot_) return nullptr;
    // A record may name a body while rigidInWorld is false; callers then get null, just as they do
    // without a slot.
    return slot_->record->rigidInWorld ? slot_->record->body : nullptr;
}

Vec3 Collider::worldCenter() const {
    return transform().transformPoint(center_);
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

void Collider::reportBadData(std::string_view reason) const {
    LoadContext::reportBadValue(
        std::string(typeName().empty() ? "Collider" : typeName()) + " on " + entity().name(), reason);
}

}  // namespace engine
