// An empty marker under a weapon's bone: where the unit animator creates projectiles.
#pragma once

#include "engine/Component.h"

namespace game {

class ProjectileSpawnPos : public engine::Component {};

}  // namespace game
