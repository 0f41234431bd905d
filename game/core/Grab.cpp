// Grab and throw's shared parts.
#include "game/core/Grab.h"

#include <algorithm>
#include <utility>

#include "engine/Entity.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/IDamagable.h"

namespace game {

namespace {
// How close to the flying body's middle another unit is caught by it, metres, and how high that middle is.
constexpr float kCaughtWithin = 0.8f;
constexpr float kMiddleHeight = 0.9f;
}  // namespace

IGrabbable* grabbableOf(engine::Entity* unit) {
    return unit ? unit->get<IGrabbable>() : nullptr;
}

ThrownBody::ThrownBody(engine::Ref<engine::Entity> thrown, DamageObjectPtr impact, engine::LayerMask hits)
    : thrown_(std::move(thrown)), impact_(std::move(impact)), hits_(hits) {}

bool ThrownBody::fly() {
    const IGrabbable* body = grabbableOf(thrown_.get());
    if (!body || !body->flying()) return false;
    const engine::Vec3 middle = thrown_->transform().position() + engine::Vec3(0.0f, kMiddleHeight, 0.0f);
    for (engine::Collider* c : engine::Physics::overlapSphere(middle, kCaughtWithin, hits_)) {
        engine::Entity* other = &c->entity();
        if (other == thrown_.get() ||
            std::any_of(caught_.begin(), caught_.end(), [other](const auto& r) { return r.get() == other; }))
            continue;
        caught_.emplace_back(other);
        if (auto* target = other->get<IDamagable>()) target->Hit(impact_);
    }
    return true;
}

}  // namespace game
