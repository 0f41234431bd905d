// Geometry of the built-in meshes on the CPU: interleaved position, normal and texture coordinate, and
// triangle indices.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine::render {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    /// The mesh of a built-in shape, of unit size (see MeshRenderer); low detail has fewer segments and
    /// rings on the round shapes (for meshes small on screen).
    static MeshData build(MeshShape shape, bool lowDetail = false);
};

}  // namespace engine::render
