// The static query facade: forwards to the live engine's physics world; with none, nothing is hit.
#include "engine/physics/Physics.h"

#include "PhysicsWorld.h"

namespace engine {

// Looks up the current physics world on each call and passes the arguments on unchanged when there
// is one. Without a world the queries give an empty optional, an empty vector or false, so callers
// need no check of their own, while gravity falls back to 9.81 down the y axis. Nothing is cached
// here, so a world that comes or goes between two calls is noticed at once.
Vec3 Physics::gravity() {
    const auto* world = physics::PhysicsWorld::current();
    return world ? world->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask mask) {
    auto* world = physics::PhysicsWorld::current();
    return world ? world->raycast(origin, direction, maxDistance, mask) : std::nullopt;
}

std::vector<Collider*> Physics::overlapBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask) {
    auto* world = physics::PhysicsWorld::current();
    return world ? world->overlapBox(center, halfExtents, mask) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask) {
    auto* world = physics::PhysicsWorld::current();
    return world ? world->overlapSphere(center, radius, mask) : std::vector<Collider*>{};
}

bool Physics::checkCapsule(const Vec3& point0, const Vec3& point1, float radius, LayerMask mask) {
    auto* world = physics::PhysicsWorld::current();
    return world && world->checkCapsule(point0, point1, radius, mask);
}

}  // namespace engine
