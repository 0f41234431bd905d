// DamageObject: the record that describes one attack. Attack lists of units, weapons and projectiles hold
// these by shared pointer, so the record a hit check hands to a target is the attacker's own entry.
#pragma once

#include <memory>
#include <string>

#include "engine/Entity.h"
#include "engine/Ref.h"

namespace game {

struct DamageObject {
    /// Animation trigger that plays the attack; empty means the entry is not an attack.
    std::string animTrigger;
    /// Hit points taken from the target.
    int damage = 0;
    /// Seconds until the attacker is ready again; also the delay before a used-up weapon goes.
    float duration = 1.0f;
    /// Extra seconds after duration during which the next input continues the combo.
    float comboResetTime = 0.5f;
    /// Sound played at the target when the hit lands; empty plays nothing.
    std::string hitSFX;
    /// Knocks the target down instead of a plain hit reaction.
    bool knockDown = false;
    /// A hit on an enemy starts slow motion.
    bool slowMotionEffect = false;
    /// The hit cannot be blocked.
    bool DefenceOverride = false;
    /// The hit reaches a target lying on the ground.
    bool isGroundAttack = false;
    /// Edge of the hit box in x and y, metres.
    float CollSize = 0.0f;
    /// Distance of the hit box's centre in front of the attacker along x, metres.
    float collDistance = 0.0f;
    /// Height of the hit box's centre above the attacker, metres.
    float collHeight = 0.0f;
    /// Frames (at 60 a second) a landed hit freezes attacker and target; 0 freezes nothing.
    int hitStopFrames = 0;
    /// Frames a blocked hit freezes them.
    int blockedHitStopFrames = 0;
    /// Strength of the camera shake when the hit lands, along the blow.
    float hitShake = 0.1f;
    /// Speed along x a knock-down throws the target at, m/s; 0 leaves it to the target's own.
    float knockBackSpeed = 0.0f;
    /// Sound a target knocked down by the hit makes as it lands; empty plays the plain fall ("Drop").
    std::string landSFX;
    /// The attacking unit, written by the attacker each time it uses the entry.
    engine::Ref<engine::Entity> inflictor;

    [[nodiscard]] int getDamage() const { return damage; }
    [[nodiscard]] float getDuration() const { return duration; }
    [[nodiscard]] float getComboResetTime() const { return comboResetTime; }
    /// From data: damage 0 to kMaxPoints, times 0 to 60 s, else refused with a message.
    void setDamage(int value);
    void setDuration(float seconds);
    void setComboResetTime(float seconds);

    /// A blank record for data to fill.
    DamageObject() = default;
    /// A record of `_damage` by `_inflictor`; every other field at its default.
    DamageObject(int _damage, engine::Entity* _inflictor);
};

/// Attack records are shared, never copied between owners.
using DamageObjectPtr = std::shared_ptr<DamageObject>;

}  // namespace game
