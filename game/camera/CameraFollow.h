// The side-scrolling game camera: eases the rig toward the player one axis at a time and keeps it from
// scrolling further right (world -x) than a limit, either fixed or the current wave's area, so the view
// never runs ahead of the fight. With two players in the fight it follows their midpoint; each fighter's
// own view check then makes the picture's edge a wall for both.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class BoxCollider;
class Entity;
}  // namespace engine

namespace game {

class CameraFollow : public engine::Behaviour {
public:
    /// The object followed; the player when empty at start.
    engine::Ref<engine::Entity> target;
    /// Goal z is target z + this; the fixed camera depth when FollowZAxis is off.
    float distanceToTarget = 5.0f;
    /// Goal y is target y - this.
    float heightOffset = 5.0f;
    /// Third component of the orientation quaternion (0, 180, viewAngle, 0); tilts the view, not degrees.
    float viewAngle = 10.0f;
    /// Added after smoothing and clamping, so it feeds into the next frame's smoothing.
    engine::Vec3 AdditionalOffset{0.0f};
    /// Follow the target in depth.
    bool FollowZAxis = false;
    /// Smoothing rate along x, per second.
    float DampX = 3.0f;
    /// Smoothing rate along y, per second.
    float DampY = 3.0f;
    /// Smoothing rate along z, per second (only with FollowZAxis).
    float DampZ = 3.0f;
    /// Left-hand limit: the largest x before the offset.
    float MinLeft = 0.0f;
    /// Right-hand limit: the smallest x before the offset, when no wave area applies.
    float MaxRight = 0.0f;
    /// The current wave area replaces MaxRight; cleared for good once no area is set.
    bool UseWaveAreaCollider = false;
    /// The current wave's area, set by the wave system.
    engine::Ref<engine::BoxCollider> CurrentAreaCollider;
    /// Added to the area's x to form the right-hand limit.
    float AreaColliderViewOffset = 0.0f;

    /// Finds the target and places the camera on it, without offset, clamp or orientation.
    void onStart() override;
    /// Eases toward the target, clamps, offsets and orients the rig.
    void onUpdate() override;

    /// The rig's fixed orientation for a given viewAngle.
    [[nodiscard]] static engine::Quat viewRotation(float viewAngle);

private:
    /// Takes the object tagged "Player" as target, if there is one.
    void SetPlayerAsTarget();
    /// The right-hand limit for this frame; clears UseWaveAreaCollider when there is no area.
    [[nodiscard]] float rightLimit();
    /// Where the camera goes: the target, or the midpoint of the players in the fight when it is one.
    [[nodiscard]] engine::Vec3 followPoint() const;
};

}  // namespace game
