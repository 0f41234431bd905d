// DamageObject construction and its data fields.
#include "game/core/DamageObject.h"

#include "engine/Reflection.h"

namespace game {

KNOCKABOUT_RECORD(DamageObject) {
    t.field("animTrigger", &DamageObject::animTrigger);
    t.field("damage", &DamageObject::damage);
    t.field("duration", &DamageObject::duration);
    t.field("comboResetTime", &DamageObject::comboResetTime);
    t.field("hitSFX", &DamageObject::hitSFX);
    t.field("knockDown", &DamageObject::knockDown);
    t.field("slowMotionEffect", &DamageObject::slowMotionEffect);
    t.field("DefenceOverride", &DamageObject::DefenceOverride);
    t.field("isGroundAttack", &DamageObject::isGroundAttack);
    t.field("CollSize", &DamageObject::CollSize);
    t.field("collDistance", &DamageObject::collDistance);
    t.field("collHeight", &DamageObject::collHeight);
    t.field("hitStopFrames", &DamageObject::hitStopFrames);
    t.field("blockedHitStopFrames", &DamageObject::blockedHitStopFrames);
    t.field("hitShake", &DamageObject::hitShake);
    t.field("knockBackSpeed", &DamageObject::knockBackSpeed);
    t.field("inflictor", &DamageObject::inflictor);
}

DamageObject::DamageObject(int _damage, engine::Entity* _inflictor)
    : damage(_damage), inflictor(_inflictor) {}

}  // namespace game
