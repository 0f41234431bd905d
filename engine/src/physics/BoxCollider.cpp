// Box colliders.
#include "engine/physics/BoxCollider.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"

namespace engine {

// Stores the box's full edge lengths as given and works out world half extents and bounds on
// demand from the entity's current transform, counting a negative side as 0.
KNOCKABOUT_REFLECT(BoxCollider, Collider) {
    BoxCollider::reflect(t);
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    // Out of the world, the check waits for it to enter: once, with every value set.
    if (inWorld()) validate();
    shapeChanged();
}

Vec3 BoxCollider::scaledHalfExtents() const {
    return glm::max(size_, Vec3(0.0f)) * 0.5f * glm::abs(transform().lossyScale());
}

Bounds BoxCollider::bounds() const {
    const Vec3 half = scaledHalfExtents();
    const glm::mat3 turn = glm::mat3_cast(transform().rotation());
    Vec3 extents(0.0f);
    // Each column is a box axis in world space, so summing absolute parts encloses the turned box:
    // half (1, 1, 1) turned 45 degrees about y reaches about 1.41 along x.
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(turn[axis]) * half[axis];
    return {worldCenter(), extents};
}

void BoxCollider::validate() const {
    if (size_.x < 0.0f || size_.y < 0.0f || size_.z < 0.0f)
        reportBadData("negative size; the negative sides are taken as 0");
}

}  // namespace engine
