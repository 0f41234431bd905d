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
    /// The mesh of a built-in shape, of unit size (see MeshRenderer).
    static MeshData build(MeshShape shape);
};

}  // namespace engine::render
