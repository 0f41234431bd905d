// DamageObject construction and its data fields.
#include "game/core/DamageObject.h"

#include "engine/Reflection.h"
#include "game/core/ValueChecks.h"

namespace game {

// Exposes the record to data by name and keeps the bounds of its checked numbers. damage, duration
// and comboResetTime are registered as properties, so writing them through reflection runs their
// setters, which hand the bounds to setChecked. The other entries are bound straight to their
// members and have no setter in between.
KNOCKABOUT_RECORD(DamageObject) {
    t.field("animTrigger", &DamageObject::animTrigger);
    t.property("damage", &DamageObject::getDamage, &DamageObject::setDamage);
    t.property("duration", &DamageObject::getDuration, &DamageObject::setDuration);
    t.property("comboResetTime", &DamageObject::getComboResetTime, &DamageObject::setComboResetTime);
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
    t.field("landSFX", &DamageObject::landSFX);
    t.field("inflictor", &DamageObject::inflictor);
}

namespace {
// An attack lasting longer than this is a mistake in the data, not a move.
constexpr double kMaxAttackSeconds = 60.0;
}  // namespace

// Zero is the lower bound, so a blow may be set to do no damage; kMaxPoints is the upper one.
void DamageObject::setDamage(int value) {
    setChecked("DamageObject", "damage", damage, value, 0, kMaxPoints);
}

void DamageObject::setDuration(float seconds) {
    setChecked("DamageObject", "duration", duration, seconds, 0.0, kMaxAttackSeconds);
}

// Shares the attack length's limit, so both times are checked against 0 to 60 seconds.
void DamageObject::setComboResetTime(float seconds) {
    setChecked("DamageObject", "comboResetTime", comboResetTime, seconds, 0.0, kMaxAttackSeconds);
}

// Initialises damage directly rather than through setDamage; members not listed here keep their
// defaults.
DamageObject::DamageObject(int _damage, engine::Entity* _inflictor)
    : damage(_damage), inflictor(_inflictor) {}

}  // namespace game
