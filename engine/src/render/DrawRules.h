// Choices the scene drawer makes per mesh, shared by its instanced and its merged batches so both draw
// a mesh the same way.
#pragma once

#include <algorithm>

#include "engine/render/MeshRenderer.h"

namespace engine::render {

// Half-size beyond which an opaque mesh counts as backdrop (floors, walls): drawn after the props in
// front of it, most of its hidden pixels fail the depth test before they are shaded.
inline constexpr float kBackdropExtent = 4.0f;

// A round mesh whose round side (its smallest half-size) is below this share of its distance, about 23
// pixels at 720 lines and 50°, is drawn with the low-detail mesh: the software renderer pays for every
// triangle, and at that size the facets hardly show.
inline constexpr float kLowDetailBelow = 0.03f;

[[nodiscard]] inline bool isRound(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule || shape == MeshShape::Cylinder;
}

[[nodiscard]] inline bool isBackdrop(const Vec3& extents) {
    return std::max({extents.x, extents.y, extents.z}) > kBackdropExtent;
}

/// Whether a mesh of world half-sizes `extents` at `depth` before the camera takes the low-detail mesh.
[[nodiscard]] inline bool usesLowDetail(MeshShape shape, const Vec3& extents, float depth) {
    return isRound(shape) && std::min({extents.x, extents.y, extents.z}) < kLowDetailBelow * depth;
}

}  // namespace engine::render
