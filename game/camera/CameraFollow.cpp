// Follow camera: per-frame easing with clamped factors, the right-hand limit and the fixed orientation.
#include "game/camera/CameraFollow.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameNames.h"

namespace game {

KNOCKABOUT_REFLECT(CameraFollow, engine::Behaviour) {
    t.field("target", &CameraFollow::target);
    t.field("distanceToTarget", &CameraFollow::distanceToTarget);
    t.field("heightOffset", &CameraFollow::heightOffset);
    t.field("viewAngle", &CameraFollow::viewAngle);
    t.field("AdditionalOffset", &CameraFollow::AdditionalOffset);
    t.field("FollowZAxis", &CameraFollow::FollowZAxis);
    t.field("DampX", &CameraFollow::DampX);
    t.field("DampY", &CameraFollow::DampY);
    t.field("DampZ", &CameraFollow::DampZ);
    t.field("MinLeft", &CameraFollow::MinLeft);
    t.field("MaxRight", &CameraFollow::MaxRight);
    t.field("UseWaveAreaCollider", &CameraFollow::UseWaveAreaCollider);
    t.field("CurrentAreaCollider", &CameraFollow::CurrentAreaCollider);
    t.field("AreaColliderViewOffset", &CameraFollow::AreaColliderViewOffset);
}

namespace {
/// a + (b - a) * k with k clamped to [0, 1]: a large step lands on the goal, a negative one stays put.
float lerpClamped(float a, float b, float k) {
    return a + (b - a) * std::clamp(k, 0.0f, 1.0f);
}
}  // namespace

void CameraFollow::onStart() {
    if (!target) SetPlayerAsTarget();
    if (!target) return;
    const engine::Vec3 p = target->transform().position();
    transform().setPosition({p.x, p.y - heightOffset, p.z + distanceToTarget});
}

void CameraFollow::SetPlayerAsTarget() {
    if (engine::Entity* player = entity().scene().findWithTag(Tags::Player)) target = player;
}

void CameraFollow::onUpdate() {
    if (!target) return;
    const float dt = engine::Time::delta();
    const engine::Vec3 c = transform().position();
    const engine::Vec3 p = followPoint();
    float x = lerpClamped(c.x, p.x, DampX * dt);
    const float y = lerpClamped(c.y, p.y - heightOffset, DampY * dt);
    // Without depth following the depth is absolute, whatever depth the target stands at.
    const float z = FollowZAxis ? lerpClamped(c.z, p.z + distanceToTarget, DampZ * dt) : distanceToTarget;
    // The right-hand limit wins where the two cross (a first wave's area near the level's start): taking
    // whichever bound the smoothed x broke would swap the camera between them every frame.
    x = std::max(std::min(x, MinLeft), rightLimit());
    transform().setPosition(engine::Vec3(x, y, z) + AdditionalOffset);
    transform().setRotation(viewRotation(viewAngle));
}

engine::Vec3 CameraFollow::followPoint() const {
    const engine::Vec3 own = target->transform().position();
    if (!target->compareTag(Tags::Player)) return own;
    // Only active players: one who is down and out of the fight is not waited for.
    const std::vector<engine::Entity*> players = entity().scene().findAllWithTag(Tags::Player);
    if (players.size() < 2) return players.empty() ? own : players.front()->transform().position();
    engine::Vec3 sum(0.0f);
    for (const engine::Entity* p : players) sum += p->transform().position();
    return sum / static_cast<float>(players.size());
}

float CameraFollow::rightLimit() {
    if (!CurrentAreaCollider) {
        UseWaveAreaCollider = false;
        return MaxRight;
    }
    // The origin of the area's object, not the box's centre or extent.
    if (UseWaveAreaCollider) return CurrentAreaCollider->transform().position().x + AreaColliderViewOffset;
    return MaxRight;
}

engine::Quat CameraFollow::viewRotation(float viewAngle) {
    // The four numbers are quaternion components (w, x, y, z) = (0, 0, 180, viewAngle): a half turn about
    // (0, 180, viewAngle), looking along world -z, tilted up by 2 atan(viewAngle / 180).
    return glm::normalize(engine::Quat(0.0f, 0.0f, 180.0f, viewAngle));
}

}  // namespace game
