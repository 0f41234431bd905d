// The enemy fixture's logic-free enemy, registered once for every suite that uses it.
#include "EnemyFixture.h"

#include "engine/Reflection.h"

KNOCKABOUT_REFLECT_NAMED(enemy_fixture::DrivenEnemy, game::EnemyActions, "DrivenEnemy") {}
