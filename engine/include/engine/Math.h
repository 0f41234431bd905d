// Math types shared by the engine and the game: glm vectors and quaternions in a left-handed world
// (+x right, +y up, +z forward).
#pragma once

#ifndef GLM_FORCE_SILENT_WARNINGS
#define GLM_FORCE_SILENT_WARNINGS
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour with components in [0, 1]; written in data as "#rrggbbaa".
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979f;

/// Rotation from Euler angles in degrees, applied z, then x, then y.
[[nodiscard]] Quat fromEuler(const Vec3& degrees);
/// Euler angles in degrees (x, y, z) of a rotation, inverse of fromEuler.
[[nodiscard]] Vec3 toEuler(const Quat& q);
/// Rotation that looks along `forward` (local +z) with `up` as near to local +y as it can be.
[[nodiscard]] Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
/// Turns direction `from` towards `to` by at most `maxRadians`; about world up when they are opposite.
[[nodiscard]] Vec3 rotateTowards(const Vec3& from, const Vec3& to, float maxRadians);
/// Linear interpolation of two colours.
[[nodiscard]] Color lerp(const Color& a, const Color& b, float t);

}  // namespace math
}  // namespace engine
