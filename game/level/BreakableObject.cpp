// Every hit runs all steps, so an object that survives its hits leaves one broken version and one drop
// chance per hit.
#include "game/level/BreakableObject.h"

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"

namespace game {

KNOCKABOUT_REFLECT(BreakableObject, engine::Behaviour) {
    t.field("hitSFX", &BreakableObject::hitSFX);
    t.field("destroyedGO", &BreakableObject::destroyedGO);
    t.field("orientToImpactDir", &BreakableObject::orientToImpactDir);
    t.field("spawnItem", &BreakableObject::spawnItem);
    t.field("spawnChance", &BreakableObject::spawnChance);
    t.field("destroyOnHit", &BreakableObject::destroyOnHit);
}

namespace {
/// Upward speed of a dropped item, metres per second.
constexpr float kDropSpeed = 8.0f;
}  // namespace

void BreakableObject::onStart() {
    const int layer = engine::Layers::byName(LayerNames::DestroyableObject);
    if (layer < 0) {
        engine::Log::error("BreakableObject on \"" + entity().name() +
                           "\": the project settings have no layer \"" + LayerNames::DestroyableObject +
                           "\"");
        return;
    }
    entity().setLayer(layer);
}

void BreakableObject::Hit(const DamageObjectPtr& DO) {
    if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, transform().position());
    if (destroyedGO) spawnBroken(DO.get());
    if (spawnItem) dropItem();
    if (destroyOnHit) entity().scene().destroy(entity());
}

void BreakableObject::spawnBroken(const DamageObject* DO) {
    engine::Entity* broken = entity().scene().spawn(destroyedGO.get(), transform().position());
    if (!broken || !orientToImpactDir || !DO || !DO->inflictor) return;
    const float dx = DO->inflictor->transform().position().x - transform().position().x;
    // An attacker at exactly the object's x counts as in front (+z).
    const float s = dx >= 0.0f ? 1.0f : -1.0f;
    broken->transform().setRotation(engine::math::lookRotation(engine::Vec3(0.0f, 0.0f, s)));
}

void BreakableObject::dropItem() {
    const int r = engine::Random::range(0, 100);
    if (!(spawnChance > static_cast<float>(r))) return;
    engine::Entity* item = entity().scene().spawn(spawnItem.get(), transform().position());
    if (!item) return;
    if (auto* body = item->get<engine::RigidBody>()) body->setVelocity(engine::Vec3(0.0f, kDropSpeed, 0.0f));
}

}  // namespace game
