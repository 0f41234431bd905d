// Merging the meshes that never move. Vertices are placed in world space once, as the instanced shader
// would place them each frame; a frame then only culls the members and copies their index runs.
#include "StaticMeshes.h"

#include <algorithm>
#include <atomic>

#include "DrawRules.h"
#include "MeshData.h"
#include "engine/Entity.h"
#include "engine/physics/Collider.h"

namespace engine::render {
namespace {
// Each StaticMeshes marks the meshes it has looked at with its own number, so a mesh looked at
// by an earlier renderer is looked at again by the next.
std::atomic<uint32_t> g_nextId{1};

bool passive(const Component& c) {
    return dynamic_cast<const MeshRenderer*>(&c) || dynamic_cast<const Collider*>(&c);
}

bool closed(MeshShape shape) {
    return shape != MeshShape::Quad && shape != MeshShape::Plane;
}
}  // namespace

StaticMeshes::StaticMeshes() : id_(g_nextId++) {}

bool StaticMeshes::mergeable(const MeshRenderer& renderer) {
    // Quads and planes are drawn from both sides; blended meshes are sorted among the other blended ones.
    if (!closed(renderer.mesh) || renderer.color.a < 1.0f || !renderer.texture.empty()) return false;
    for (const Transform* t = &renderer.transform(); t; t = t->parent())
        if (const auto& components = t->entity().components();
            !std::all_of(components.begin(), components.end(), [](const auto& c) { return passive(*c); }))
            return false;
    return true;
}

bool StaticMeshes::takes(MeshRenderer& renderer) {
    if (renderer.seenBy_ == id_) return renderer.merged_;
    renderer.seenBy_ = id_;
    renderer.merged_ = mergeable(renderer);
    if (!renderer.merged_) return false;
    Member& m = members_.emplace_back();
    m.renderer = &renderer;
    m.version = renderer.transform().version();
    m.mesh = renderer.mesh;
    m.color = renderer.color;
    m.lit = renderer.lit;
    renderer.worldBounds(m.center, m.extents);
    m.backdrop = isBackdrop(m.extents);
    append(m);
    return true;
}

bool StaticMeshes::unchanged(const Member& m) {
    const MeshRenderer* r = m.renderer.get();
    return r && r->isActiveAndEnabled() && r->transform().version() == m.version && r->mesh == m.mesh &&
           r->color == m.color && r->lit == m.lit && r->texture.empty();
}

void StaticMeshes::dropChanged() {
    const size_t dropped = std::erase_if(members_, [](const Member& m) {
        if (unchanged(m)) return false;
        if (MeshRenderer* r = m.renderer.get()) r->merged_ = false;
        return true;
    });
    if (dropped > 0) rebuild();
}

void StaticMeshes::rebuild() {
    vertices_.clear();
    indices_.clear();
    for (Member& m : members_) append(m);
}

void StaticMeshes::append(Member& m) {
    changed_ = true;
    const Mat4 model = m.renderer->transform().localToWorld();
    const glm::mat3 turn(model);
    const auto add = [&](bool lowDetail) {
        const MeshData data = MeshData::build(m.mesh, lowDetail);
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (const Vertex& v : data.vertices) {
            const Vec3 p(model * Vec4(v.position[0], v.position[1], v.position[2], 1.0f));
            // As the instanced shader lights a vertex: the normal turned by the model matrix, then
            // normalised.
            const Vec3 n = glm::normalize(turn * Vec3(v.normal[0], v.normal[1], v.normal[2]));
            vertices_.push_back({{p.x, p.y, p.z},
                                 {n.x, n.y, n.z},
                                 {m.color.r, m.color.g, m.color.b, m.color.a},
                                 m.lit ? 1.0f : 0.0f});
        }
        const Run run{static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(data.indices.size())};
        for (uint32_t i : data.indices) indices_.push_back(base + i);
        return run;
    };
    m.full = add(false);
    m.low = isRound(m.mesh) ? add(true) : m.full;
}

void StaticMeshes::selectVisible(const Frustum& planes, const Vec3& eye, const Vec3& forward,
                                 FrameStats& stats) {
    visible_.clear();
    for (const Member& m : members_) {
        if (!Camera::boxInFrustum(planes, m.center, m.extents)) {
            ++stats.meshesCulled;
            continue;
        }
        visible_.push_back({m.backdrop, glm::dot(m.center - eye, forward), &m});
        ++stats.meshesDrawn;
    }
    // Props near to far, so hidden pixels fail the depth test before they are shaded; the backdrop after
    // them, as the instanced batches do it.
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        return a.backdrop != b.backdrop ? !a.backdrop : a.depth < b.depth;
    });
    frameIndices_.clear();
    for (const Visible& v : visible_) {
        const Member& m = *v.member;
        const Run run = usesLowDetail(m.mesh, m.extents, v.depth) ? m.low : m.full;
        const auto first = indices_.begin() + run.first;
        frameIndices_.insert(frameIndices_.end(), first, first + run.count);
    }
}

}  // namespace engine::render
