// Physics queries for game code, on the live engine's physics world. Every query filters by the layer of
// each collider's entity at the time of the query, includes trigger colliders, and sees colliders added
// or moved since the last step. Shapes that only touch count as overlapping (within 1 mm).
//
// Overlap results are in a stable order: by the entity's creation serial, then by the collider's place
// among the entity's components. A collider appears once however much of it overlaps.
#pragma once

#include <optional>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {

class Collider;

/// What a ray hit.
struct RaycastHit {
    /// World point where the ray met the collider's surface.
    Vec3 point{0.0f};
    /// Surface normal there, pointing out of the collider.
    Vec3 normal{0.0f};
    /// Distance from the ray's origin to the point.
    float distance = 0.0f;
    /// The collider hit; valid until the end of the frame.
    Collider* collider = nullptr;
};

class Physics {
public:
    /// World gravity, (0, -9.81, 0).
    [[nodiscard]] static Vec3 gravity();
    /// The nearest collider on `mask` along the ray, within `maxDistance` of `origin`. A ray that starts
    /// inside a collider does not hit it. On a tie the collider first in overlap order wins.
    [[nodiscard]] static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                                           float maxDistance,
                                                           LayerMask mask = LayerMask::all());
    /// Colliders on `mask` overlapping the axis-aligned box.
    [[nodiscard]] static std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                                           LayerMask mask = LayerMask::all());
    /// Colliders on `mask` overlapping the sphere.
    [[nodiscard]] static std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                                              LayerMask mask = LayerMask::all());
    /// Whether any collider on `mask` overlaps the capsule whose end spheres are centred on the two points.
    [[nodiscard]] static bool checkCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                           LayerMask mask = LayerMask::all());
};

}  // namespace engine
