// Rotation helpers for the left-handed world.
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

Quat fromEuler(const Vec3& degrees) {
    // Ry * Rx * Rz. Animated bones mostly turn about one axis, so the turns by zero are left out; the
    // x turn is written with +0 in y and z, as the full product gave, so every result is bit for bit
    // what the product of all three is.
    const Vec3 r = glm::radians(degrees);
    Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (r.x != 0.0f) q = Quat(std::cos(r.x * 0.5f), std::sin(r.x * 0.5f), 0.0f, 0.0f);
    if (r.y != 0.0f) q = glm::angleAxis(r.y, Vec3(0.0f, 1.0f, 0.0f)) * q;
    if (r.z != 0.0f) q = q * glm::angleAxis(r.z, Vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(q);
}

Vec3 toEuler(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0.0f, 0.0f, -1.0f), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1.0f, 0.0f, 0.0f), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Vec3 rotateTowards(const Vec3& from, const Vec3& to, float maxRadians) {
    const float lf = glm::length(from);
    const float lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return lt < 1e-6f ? from : to / lt;
    const Vec3 a = from / lf;
    const Vec3 b = to / lt;
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    if (angle <= maxRadians) return b;
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        axis = Vec3(0.0f, 1.0f, 0.0f);
        if (std::abs(glm::dot(a, axis)) > 0.999f) axis = Vec3(1.0f, 0.0f, 0.0f);
    }
    return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * a);
}

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine::math
