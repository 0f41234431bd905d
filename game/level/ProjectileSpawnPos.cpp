// The marker only needs a data name so templates can place it.
#include "game/level/ProjectileSpawnPos.h"

#include "engine/Reflection.h"

namespace game {

KNOCKABOUT_REFLECT(ProjectileSpawnPos, engine::Component) {}

}  // namespace game
