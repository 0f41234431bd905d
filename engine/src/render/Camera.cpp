// Camera maths: left-handed view and projection, frustum planes from the combined matrix, and screen ↔
// world conversion.
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/EnabledList.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {
// Kept by the cameras' own onEnable and onDisable: the renderer asks for the main camera every frame.
EnabledList<Camera>& enabledCameras() {
    // Built on first use, so it is ready for whichever camera is enabled first.
    static EnabledList<Camera> list;
    return list;
}
}  // namespace

// A record, so game components can keep planes in reflected fields (the state hash reads them).
KNOCKABOUT_RECORD(Plane) {
    t.field("normal", &Plane::normal);
    t.field("d", &Plane::d);
}

KNOCKABOUT_REFLECT(Camera, Behaviour) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("backgroundColor", &Camera::backgroundColor);
}

Camera::~Camera() {
    // A camera destroyed while still enabled would otherwise leave a dangling pointer for `main`
    // to follow. After `onDisable` the camera is already off the list, so `remove` has to accept
    // one it does not hold.
    enabledCameras().remove(*this);
}

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // The list is shared by cameras of every scene, hence the scene check beside the tag. If
    // several match, the first in the list wins.
    for (Camera* c : enabledCameras().items())
        if (c->entity().compareTag("MainCamera") && &c->entity().scene() == &engine->scene()) return c;
    return nullptr;
}

void Camera::onEnable() {
    enabledCameras().add(*this);
}

void Camera::onDisable() {
    enabledCameras().remove(*this);
}

float Camera::aspect() const {
    return Screen::aspect();
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
    // The NO variant maps depth to -1..1, as OpenGL expects; the near plane in `frustumPlanes`
    // depends on that range.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Frustum Camera::frustumPlanes() const {
    // Gribb–Hartmann: each plane is the fourth row of the combined matrix plus or minus another row.
    const Mat4 m = viewProjection();
    // glm stores columns first, `m[column][row]`, so a row takes one element from each column.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // In order: left, right, bottom, top, near, far. A visible point has -w <= x <= w, so x + w >=
    // 0 gives the left plane, and the normals point inwards.
    const std::array<Vec4, 6> raw{row3 + row0, row3 - row0, row3 + row1,
                                  row3 - row1, row3 + row2, row3 - row2};
    Frustum planes;
    for (size_t i = 0; i < raw.size(); ++i) {
        const Vec3 n(raw[i]);
        const float len = glm::length(n);
        // Unit normals make `distance` a length in world units, which `boxInFrustum` compares with
        // the box's reach.
        planes[i] = {n / len, raw[i].w / len};
    }
    return planes;
}

bool Camera::boxInFrustum(const Frustum& planes, const Vec3& center, const Vec3& extents) {
    for (const Plane& p : planes) {
        // The box's half-size along the normal: extents (1, 2, 3) and normal (0.6, 0, -0.8) give
        // 0.6 + 2.4 = 3, so the box is out only when its centre lies more than 3 behind the plane.
        const float reach = glm::dot(extents, glm::abs(p.normal));
        if (p.distance(center) < -reach) return false;
    }
    // A box beyond a corner of the frustum may pass every single plane, so true means "perhaps
    // visible" and false is certain.
    return true;
}

bool Camera::sees(const Vec3& center, const Vec3& extents) const {
    // The planes are worked out anew on each call; for many boxes, take `frustumPlanes` once and
    // use `boxInFrustum`.
    return boxInFrustum(frustumPlanes(), center, extents);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec4 clip = viewProjection() * Vec4(world, 1.0f);
    // w is 0 for a point level with the eye, and the small value avoids dividing by it. Behind the
    // camera w is negative and x and y come out mirrored; the negative depth tells such points
    // apart.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    const float depth = glm::dot(world - transform().position(), transform().forward());
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), depth};
}

Vec3 Camera::screenPointToRayDirection(const Vec2& screen) const {
    const Vec2 ndc(screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
                   screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f);
    const float tanHalf = glm::tan(glm::radians(fieldOfView) * 0.5f);
    const Transform& t = transform();
    const Vec3 dir = t.forward() + t.right() * (ndc.x * tanHalf * aspect()) + t.up() * (ndc.y * tanHalf);
    return glm::normalize(dir);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Transform& t = transform();
    const Vec3 dir = screenPointToRayDirection(Vec2(screen));
    // `screen.z` is depth along the view axis, as `worldToScreenPoint` returns it, not length
    // along the ray. For a ray 60° off the axis the dot product is 0.5, so depth 10 lies 20 along
    // it.
    return t.position() + dir * (screen.z / glm::dot(dir, t.forward()));
}

}  // namespace engine
