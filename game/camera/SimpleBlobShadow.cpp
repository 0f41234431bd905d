// Blob shadow: one downward ray a frame from the bone against the ground layers.
#include "game/camera/SimpleBlobShadow.h"

#include <optional>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace game {

KNOCKABOUT_REFLECT(SimpleBlobShadow, engine::Behaviour) {
    t.field("FollowBone", &SimpleBlobShadow::FollowBone);
    t.field("BlobShadowSize", &SimpleBlobShadow::BlobShadowSize);
    t.field("DistanceScale", &SimpleBlobShadow::DistanceScale);
    t.field("Yoffset", &SimpleBlobShadow::Yoffset);
    t.field("GroundLayerMask", &SimpleBlobShadow::GroundLayerMask);
    t.field("followTerrainRotation", &SimpleBlobShadow::followTerrainRotation);
    t.field("rayDist", &SimpleBlobShadow::rayDist);
}

void SimpleBlobShadow::onStart() {
    renderer_ = entity().get<engine::MeshRenderer>();
}

void SimpleBlobShadow::onLateUpdate() {
    const auto hit = FollowBone ? engine::Physics::raycast(FollowBone->transform().position(),
                                                           engine::Vec3(0.0f, -1.0f, 0.0f), rayDist,
                                                           GroundLayerMask)
                                : std::nullopt;
    // Shows again only what it hid itself: a unit blinking away switches the shadow with its body, and
    // a shadow switched on every frame would stay on the street with nothing above it.
    if (!hit) {
        if (renderer_ && renderer_->enabled()) {
            renderer_->setEnabled(false);
            hiddenByMe_ = true;
        }
        return;
    }
    if (renderer_ && hiddenByMe_) renderer_->setEnabled(true);
    hiddenByMe_ = false;
    const engine::Vec3 bone = FollowBone->transform().position();
    setPosition(hit->point);
    setScale(bone.y - hit->point.y);
    if (followTerrainRotation) setRotation(hit->normal);
}

void SimpleBlobShadow::setPosition(const engine::Vec3& hit) {
    transform().setPosition(hit + engine::Vec3(0.0f, Yoffset, 0.0f));
}

void SimpleBlobShadow::setScale(float floorDistance) {
    // Grows, not shrinks, as the character rises.
    transform().setLocalScale(engine::Vec3(BlobShadowSize + floorDistance / DistanceScale));
}

void SimpleBlobShadow::setRotation(const engine::Vec3& normal) {
    transform().setRotation(upTo(normal));
}

engine::Quat SimpleBlobShadow::upTo(const engine::Vec3& normal) {
    const engine::Vec3 up(0.0f, 1.0f, 0.0f);
    const engine::Vec3 n = glm::normalize(normal);
    const float d = glm::dot(up, n);
    // Straight down has no single shortest turn: any half turn about a horizontal axis will do.
    if (d < -0.9999f) return engine::Quat(0.0f, 1.0f, 0.0f, 0.0f);
    const engine::Vec3 axis = glm::cross(up, n);
    return glm::normalize(engine::Quat(1.0f + d, axis.x, axis.y, axis.z));
}

}  // namespace game
