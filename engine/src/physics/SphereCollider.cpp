// Sphere colliders.
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"

namespace engine {

KNOCKABOUT_REFLECT(SphereCollider, Collider) {
    SphereCollider::reflect(t);
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    // Out of the world, the check waits for it to enter: once, with every value set.
    if (inWorld()) validate();
    shapeChanged();
}

float SphereCollider::scaledRadius() const {
    const Vec3 scale = glm::abs(transform().lossyScale());
    return std::max(radius_, 0.0f) * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::bounds() const {
    return {worldCenter(), Vec3(scaledRadius())};
}

void SphereCollider::validate() const {
    if (radius_ < 0.0f) reportBadData("negative radius; taken as 0");
}

}  // namespace engine
