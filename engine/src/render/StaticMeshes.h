// The meshes that never move (a level's buildings, ground and fixed props), merged into one vertex list in
// world space: their one material (opaque, untextured, closed) takes the colour and the lighting switch
// per vertex, so the whole level costs one draw call. Each member keeps its bounds and its run of the
// indices: a frame draws only the members in view, near to far, with the detail the instanced path would
// give them. A member that moves, changes, turns off or goes leaves for good and is drawn on its own
// from then on.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine::render {

struct MergedVertex {
    float position[3];
    float normal[3];
    float color[4];
    /// 1 lit by the light, 0 drawn in its own colour.
    float lit;
};

class StaticMeshes {
public:
    StaticMeshes();

    /// Whether a mesh can be merged: a closed, opaque, untextured shape on an entity whose line of
    /// ancestors holds only meshes and colliders, so nothing there moves it or breaks it.
    [[nodiscard]] static bool mergeable(const MeshRenderer& renderer);

    /// Whether the merged meshes draw this one, taking it in at its first sight when it can be merged;
    /// false: the caller draws it on its own.
    bool takes(MeshRenderer& renderer);
    /// Lets go of the members that moved, changed, turned off or were destroyed since they were taken in.
    void dropChanged();
    /// Fills `frameIndices` with the members in view (props near to far, then backdrop), counting them
    /// into `stats` as drawn or culled.
    void selectVisible(const Frustum& planes, const Vec3& eye, const Vec3& forward, FrameStats& stats);

    /// Every member's vertices, in world space.
    [[nodiscard]] const std::vector<MergedVertex>& vertices() const { return vertices_; }
    /// The triangles of the members in view this frame, in drawing order.
    [[nodiscard]] const std::vector<uint32_t>& frameIndices() const { return frameIndices_; }
    /// Whether `vertices()` changed since the last call.
    [[nodiscard]] bool takeChanged() { return std::exchange(changed_, false); }
    [[nodiscard]] size_t memberCount() const { return members_.size(); }

private:
    struct Run {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    struct Member {
        Ref<MeshRenderer> renderer;
        // What it was when taken in: any difference means it is no longer what the merged vertices show.
        uint64_t version = 0;
        MeshShape mesh = MeshShape::Box;
        Color color;
        bool lit = true;
        Vec3 center{0.0f};
        Vec3 extents{0.0f};
        bool backdrop = false;
        Run full;
        Run low;
    };
    struct Visible {
        bool backdrop = false;
        float depth = 0.0f;
        const Member* member = nullptr;
    };

    [[nodiscard]] static bool unchanged(const Member& m);
    void append(Member& m);
    void rebuild();

    uint32_t id_ = 0;
    std::vector<Member> members_;
    std::vector<MergedVertex> vertices_;
    /// Every member's triangles, full and low detail; a frame copies runs of them into frameIndices_.
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> frameIndices_;
    std::vector<Visible> visible_;
    bool changed_ = true;
};

}  // namespace engine::render
