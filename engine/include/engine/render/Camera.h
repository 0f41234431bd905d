// The perspective camera. The main camera is the enabled one tagged "MainCamera". It gives the view and
// projection (glm's left-handed forms), its six frustum planes, a box test for visibility, and screen ↔
// world conversion. Screen points are in pixels with the origin at the bottom left (y up); their z is the
// distance in front of the camera along its forward axis.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A plane n·p + d = 0 with n pointing into the frustum.
struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float d = 0.0f;
    /// Signed distance of a point, positive inside.
    [[nodiscard]] float distance(const Vec3& p) const { return glm::dot(normal, p) + d; }
};

/// Left, right, bottom, top, near, far.
using Frustum = std::array<Plane, 6>;

class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Distance to the near clipping plane.
    float nearClip = 0.3f;
    /// Distance to the far clipping plane.
    float farClip = 1000.0f;
    /// Colour the frame is cleared to.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    ~Camera() override;

    /// The enabled camera on an active entity tagged "MainCamera" (the first in scene order), or null.
    [[nodiscard]] static Camera* main();

    void onEnable() override;
    void onDisable() override;

    /// Width over height of the screen it draws to.
    [[nodiscard]] float aspect() const;
    /// World to view (left-handed: the camera looks along its +z).
    [[nodiscard]] Mat4 viewMatrix() const;
    /// View to clip space, for the screen's aspect.
    [[nodiscard]] Mat4 projectionMatrix() const;
    /// Projection times view.
    [[nodiscard]] Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
    /// The six planes of the view volume, normals inward and of unit length.
    [[nodiscard]] Frustum frustumPlanes() const;
    /// Whether an axis-aligned box (centre, half sizes) is at least partly inside the planes.
    [[nodiscard]] static bool boxInFrustum(const Frustum& planes, const Vec3& center, const Vec3& extents);
    /// Whether an axis-aligned world box is at least partly in view.
    [[nodiscard]] bool sees(const Vec3& center, const Vec3& extents) const;

    /// A world point as a screen point (pixels, y up; z = distance in front of the camera).
    [[nodiscard]] Vec3 worldToScreenPoint(const Vec3& world) const;
    /// A screen point (pixels, y up; z = distance in front of the camera) as a world point.
    [[nodiscard]] Vec3 screenToWorldPoint(const Vec3& screen) const;
    /// The unit direction from the camera through a screen pixel.
    [[nodiscard]] Vec3 screenPointToRayDirection(const Vec2& screen) const;
};

}  // namespace engine
