// Wave gate.
#include "game/level/AreaColliderTrigger.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/GameNames.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

KNOCKABOUT_REFLECT(AreaColliderTrigger, engine::Behaviour) {
    t.field("EnemyWaveSystem", &AreaColliderTrigger::EnemyWaveSystem);
}

void AreaColliderTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.entity().compareTag(Tags::Player)) return;
    if (EnemyWaveSystem) EnemyWaveSystem->StartNewWave();
    entity().scene().destroy(entity());
}

}  // namespace game
