// The camera's jolts that units cause, the same for player and enemies: a blow landing on one, and one
// landing from a knock-down. Each shakes the main camera through its CamShake, when it has one.
#pragma once

#include "engine/Math.h"
#include "game/core/DamageObject.h"

namespace game {

/// Shakes for a blow of `d` landing on a unit at `target`: by the record's hitShake, along the blow.
void shakeForBlow(const DamageObject& d, engine::Vec3 target);
/// Shakes for a knocked-down unit hitting the ground.
void shakeForLanding();

}  // namespace game
