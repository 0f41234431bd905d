// Draws one of the built-in meshes with a colour and an optional texture (the blob shadow uses "Blob").
// Meshes are of unit size: a box of side 1, a sphere of diameter 1, a capsule and a cylinder 2 high and
// 1 across, a quad of side 1 in the x–y plane facing −z, a plane of side 1 in the x–z plane facing +y (it
// lies flat unturned, so a blob shadow can be tilted to the ground's normal from the identity).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

namespace render {
class StaticMeshes;
}

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Quad, Plane };

class MeshRenderer : public Behaviour {
public:
    /// Which built-in mesh.
    MeshShape mesh = MeshShape::Box;
    /// Colour; an alpha below 1 draws it blended, after the opaque ones.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Texture name: "Blob" (a soft round shadow), "" for none, or a texture asset (Textures/NAME.png).
    std::string texture;
    /// Lit by the directional light; off for shadows and effects.
    bool lit = true;

    /// The world-space bounding box (centre, half sizes) of the mesh under this entity's transform.
    void worldBounds(Vec3& center, Vec3& extents) const;
    /// Half sizes of the mesh in its own space.
    [[nodiscard]] static Vec3 localExtents(MeshShape shape);

private:
    friend class render::StaticMeshes;
    // The renderer's note of how it draws this mesh: the number of the merged meshes that looked at it
    // (0: none yet), and whether they draw it or it is drawn on its own.
    uint32_t seenBy_ = 0;
    bool merged_ = false;
};

}  // namespace engine
