// MeshRenderer data and bounds; drawing is the renderer's.
#include "engine/render/MeshRenderer.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"

namespace engine {
namespace {
[[maybe_unused]] const bool g_shapes =
    registerEnum<MeshShape>("MeshShape", {{"Box", MeshShape::Box},
                                          {"Sphere", MeshShape::Sphere},
                                          {"Capsule", MeshShape::Capsule},
                                          {"Cylinder", MeshShape::Cylinder},
                                          {"Quad", MeshShape::Quad},
                                          {"Plane", MeshShape::Plane}});
}  // namespace

KNOCKABOUT_REFLECT(MeshRenderer, Behaviour) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("color", &MeshRenderer::color);
    t.field("texture", &MeshRenderer::texture);
    t.field("lit", &MeshRenderer::lit);
}

// Half sizes along the local axes, before the transform's scale. They have to agree with the
// geometry MeshData builds: a capsule's radius 0.5 plus its stretch 0.5 gives 1.0 in y.
Vec3 MeshRenderer::localExtents(MeshShape shape) {
    switch (shape) {
        case MeshShape::Capsule:
        case MeshShape::Cylinder:
            return {0.5f, 1.0f, 0.5f};
        case MeshShape::Quad:
            return {0.5f, 0.5f, 0.0f};
        case MeshShape::Plane:
            return {0.5f, 0.0f, 0.5f};
        case MeshShape::Box:
        case MeshShape::Sphere:
            break;
    }
    return Vec3(0.5f);
}

// The first three columns of the matrix carry rotation and scale together. A unit box scaled by 2
// in x and turned 45 degrees about y has x extent 1.414 * 0.5 + 0.707 * 0.5, about 1.06.
void MeshRenderer::worldBounds(Vec3& center, Vec3& extents) const {
    // The box of a rotated box: each world axis gathers the absolute contributions of the local axes.
    const Mat4 m = transform().localToWorld();
    const Vec3 local = localExtents(mesh);
    // The built-in meshes are centred on their origin, so the translation column alone is the
    // centre.
    center = Vec3(m[3]);
    extents =
        glm::abs(Vec3(m[0])) * local.x + glm::abs(Vec3(m[1])) * local.y + glm::abs(Vec3(m[2])) * local.z;
}

}  // namespace engine
