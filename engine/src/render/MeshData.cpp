// Built-in mesh geometry. Segment counts are kept low: the software renderer pays for every triangle.
#include "MeshData.h"

#include <cmath>

namespace engine::render {
namespace {
// Segments around and rings from pole to pole of the round shapes, at full and at low detail. Rings stay
// even: the capsule's straight band sits at the equator.
struct Detail {
    int segments = 10;
    int rings = 6;
};
constexpr Detail kFull{10, 6};
constexpr Detail kLow{8, 4};

void push(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
}

// Two triangles over a quad of vertices a, b, c, d (counter-clockwise as seen from its front).
void quadIndices(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
        const Vec3 v = glm::cross(n, u);
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        const Vec3 c = n * 0.5f;
        push(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
        push(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
        push(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
        push(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
        quadIndices(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

// A sphere of the given radius whose upper half is raised and lower half lowered by `stretch`: a sphere
// when it is 0, a capsule otherwise.
MeshData roundShape(float radius, float stretch, Detail d) {
    MeshData m;
    const int rings = d.rings;
    const int segments = d.segments;
    for (int r = 0; r <= rings; ++r) {
        const float phi = math::kPi * static_cast<float>(r) / rings;
        const float y = std::cos(phi);
        const float ring = std::sin(phi);
        const float offset = r <= rings / 2 ? stretch : -stretch;
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * math::kPi * static_cast<float>(s) / segments;
            const Vec3 n(ring * std::sin(theta), y, ring * std::cos(theta));
            push(m, n * radius + Vec3(0, offset, 0), n,
                 {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    // The equator ring is shared, so the capsule's straight part is the band between rings rings/2 and
    // rings/2 + 1 stretched apart.
    const uint32_t stride = segments + 1;
    // At the poles one corner pair of each quad coincides: only its one real triangle is kept.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = r * stride + s;
            if (r == 0)
                m.indices.insert(m.indices.end(), {a, a + stride, a + stride + 1});
            else if (r == rings - 1)
                m.indices.insert(m.indices.end(), {a, a + stride + 1, a + 1});
            else
                quadIndices(m, a, a + stride, a + stride + 1, a + 1);
        }
    return m;
}

MeshData cylinder(Detail d) {
    MeshData m;
    const int segments = d.segments;
    for (int s = 0; s <= segments; ++s) {
        const float theta = 2.0f * math::kPi * static_cast<float>(s) / segments;
        const Vec3 n(std::sin(theta), 0, std::cos(theta));
        const float u = static_cast<float>(s) / segments;
        push(m, n * 0.5f + Vec3(0, -1, 0), n, {u, 0});
        push(m, n * 0.5f + Vec3(0, 1, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = s * 2;
        quadIndices(m, a, a + 2, a + 3, a + 1);
    }
    for (float side : {1.0f, -1.0f}) {
        const Vec3 n(0, side, 0);
        const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
        push(m, Vec3(0, side, 0), n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * math::kPi * static_cast<float>(s) / segments;
            push(m, Vec3(std::sin(theta) * 0.5f, side, std::cos(theta) * 0.5f), n,
                 {0.5f + std::sin(theta) * 0.5f, 0.5f + std::cos(theta) * 0.5f});
        }
        // The bottom cap turns the other way, so both caps face outward.
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = centre + 1 + s;
            if (side > 0.0f)
                m.indices.insert(m.indices.end(), {centre, a, a + 1});
            else
                m.indices.insert(m.indices.end(), {centre, a + 1, a});
        }
    }
    return m;
}

MeshData quad() {
    MeshData m;
    const Vec3 n(0, 0, -1);
    push(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    push(m, {0.5f, -0.5f, 0}, n, {1, 0});
    push(m, {0.5f, 0.5f, 0}, n, {1, 1});
    push(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    quadIndices(m, 0, 1, 2, 3);
    return m;
}
MeshData plane() {
    MeshData m;
    const Vec3 n(0, 1, 0);
    push(m, {-0.5f, 0, -0.5f}, n, {0, 0});
    push(m, {0.5f, 0, -0.5f}, n, {1, 0});
    push(m, {0.5f, 0, 0.5f}, n, {1, 1});
    push(m, {-0.5f, 0, 0.5f}, n, {0, 1});
    quadIndices(m, 0, 3, 2, 1);
    return m;
}
}  // namespace

MeshData MeshData::build(MeshShape shape, bool lowDetail) {
    const Detail d = lowDetail ? kLow : kFull;
    switch (shape) {
        case MeshShape::Sphere:
            return roundShape(0.5f, 0.0f, d);
        case MeshShape::Capsule:
            return roundShape(0.5f, 0.5f, d);
        case MeshShape::Cylinder:
            return cylinder(d);
        case MeshShape::Quad:
            return quad();
        case MeshShape::Plane:
            return plane();
        case MeshShape::Box:
            break;
    }
    return box();
}

}  // namespace engine::render
