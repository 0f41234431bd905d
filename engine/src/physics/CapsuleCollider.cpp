// Capsule colliders, upright along the entity's local y.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"

namespace engine {

KNOCKABOUT_REFLECT(CapsuleCollider, Collider) {
    CapsuleCollider::reflect(t);
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    t.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    // Out of the world, the check waits for it to enter: once, with both values set (data sets them in
    // any order).
    if (inWorld()) validate();
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    if (inWorld()) validate();
    shapeChanged();
}

float CapsuleCollider::scaledRadius() const {
    const Vec3 scale = glm::abs(transform().lossyScale());
    return std::max(radius_, 0.0f) * std::max(scale.x, scale.z);
}

float CapsuleCollider::scaledHeight() const {
    return std::max(height_ * std::abs(transform().lossyScale().y), 2.0f * scaledRadius());
}

Bounds CapsuleCollider::bounds() const {
    const float radius = scaledRadius();
    const Vec3 axis = transform().rotation() * Vec3(0.0f, 1.0f, 0.0f);
    const float halfSegment = scaledHeight() * 0.5f - radius;
    return {worldCenter(), glm::abs(axis) * halfSegment + Vec3(radius)};
}

void CapsuleCollider::validate() const {
    if (radius_ < 0.0f) reportBadData("negative radius; taken as 0");
    if (height_ < 2.0f * std::max(radius_, 0.0f))
        reportBadData("height shorter than the capsule's diameter; taken as the diameter");
}

}  // namespace engine
