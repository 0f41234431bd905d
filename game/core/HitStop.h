// Hit-stop: a landed (or blocked) blow freezes its attacker and its target for a few frames while the
// rest of the world goes on. Each side holds its model's pose, and its own timings (hit recovery, combo
// window, the next attack, the knock-down) count from the end of the freeze. Player and enemies share
// this; each unit's logic answers the call "HitStop" by handing its parts to holdForHitStop.
#pragma once

#include "game/core/DamageObject.h"

namespace engine {
class Behaviour;
class Entity;
}  // namespace engine

namespace game {

class UnitAnimator;

/// The rate the records' hit-stop frames are counted at.
inline constexpr float kHitStopFramesPerSecond = 60.0f;

/// Seconds a hit of `d` freezes both sides: its landed or its blocked frames.
[[nodiscard]] float hitStopSeconds(const DamageObject& d, bool blocked);

/// After `target` has taken or blocked a hit of `d`: the target and the attack's inflictor are each told
/// "HitStop" with the freeze's seconds (nobody when the record has no frames for it).
void applyHitStop(engine::Entity& target, const DamageObject& d, bool blocked);

/// A unit's answer to "HitStop": freezes `model` for `seconds` and moves `logic`'s pending delayed calls
/// and `lastAttackTime` on by however much the freeze's end moved (a second target of one blow adds none).
void holdForHitStop(engine::Behaviour& logic, UnitAnimator* model, float& lastAttackTime, float seconds);

}  // namespace game
