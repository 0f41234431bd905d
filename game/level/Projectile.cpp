// Projectiles are steered by nothing after launch: the rigid body carries them with its own settings.
#include "game/level/Projectile.h"

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameNames.h"
#include "game/core/IDamagable.h"

namespace game {

// The fields are read once at start to launch the body, and from then on only trigger events
// matter. A spawner therefore has to set speed and direction before onStart, while the attack
// record is read at each hit and can be replaced in flight.
KNOCKABOUT_REFLECT(Projectile, engine::Behaviour) {
    t.field("speed", &Projectile::speed);
    t.field("direction", &Projectile::direction);
    t.field("destroyOnHit", &Projectile::destroyOnHit);
    t.field("EffectOnSpawn", &Projectile::EffectOnSpawn);
    t.field("targetTag", &Projectile::targetTag);
    t.field("damage", &Projectile::damage);
}

void Projectile::onStart() {
    if (auto* body = entity().get<engine::RigidBody>())
        body->setVelocity(engine::Vec3(speed * static_cast<float>(direction), 0.0f, 0.0f));
    if (auto* collider = entity().get<engine::Collider>()) collider->setTrigger(true);
    if (EffectOnSpawn) entity().scene().spawn(EffectOnSpawn.get(), transform().position());
}

void Projectile::onTriggerEnter(engine::Collider& other) {
    engine::Entity& target = other.entity();
    if (!target.compareTag(targetTag)) return;
    auto* damagable = target.get<IDamagable>();
    // A tagged object that cannot take damage, or a null record, leaves the projectile flying even
    // when destroyOnHit is set.
    if (!damagable || !damage) return;
    damagable->Hit(damage);
    if (destroyOnHit) entity().scene().destroy(entity());
}

void Projectile::SetDamage(const DamageObjectPtr& d) {
    // The pointer is shared, not the record copied, so one record can serve several hits.
    damage = d;
}

}  // namespace game
