// A flat shadow kept on the ground below a character's bone: it grows with the bone's height above the
// ground, may tilt to the ground's slope, and hides when no ground is found below or the bone is gone.
#pragma once

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Entity;
class MeshRenderer;
}  // namespace engine

namespace game {

class SimpleBlobShadow : public engine::Behaviour {
public:
    /// The bone (or object) above which the shadow lies.
    engine::Ref<engine::Entity> FollowBone;
    /// Uniform scale at zero height.
    float BlobShadowSize = 1.0f;
    /// Each this many metres of height add 1 to the scale.
    float DistanceScale = 2.0f;
    /// Lift above the ground point, metres.
    float Yoffset = 0.0f;
    /// Layers that count as ground.
    engine::LayerMask GroundLayerMask;
    /// Tilt the shadow to the ground's normal.
    bool followTerrainRotation = true;
    /// How far below the bone the ground is searched, metres.
    float rayDist = 10.0f;

    /// Finds the shadow's mesh renderer.
    void onStart() override;
    /// Recomputes the shadow after the animators have posed the bone.
    void onLateUpdate() override;

    /// The shortest rotation turning world up onto `normal`.
    [[nodiscard]] static engine::Quat upTo(const engine::Vec3& normal);

private:
    /// Places the shadow at the ground point, lifted by Yoffset.
    void setPosition(const engine::Vec3& hit);
    /// Scales the shadow for a bone `floorDistance` metres above the ground.
    void setScale(float floorDistance);
    /// Tilts the shadow to the ground's normal.
    void setRotation(const engine::Vec3& normal);

    /// The shadow's renderer, hidden when there is no ground or no bone.
    engine::Ref<engine::MeshRenderer> renderer_;
    /// The renderer is off because this found no ground, not because someone else switched it off.
    bool hiddenByMe_ = false;
};

}  // namespace game
