// Wave gate.
#include "game/level/AreaColliderTrigger.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameNames.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

KNOCKABOUT_REFLECT(AreaColliderTrigger, engine::Behaviour) {
    t.field("EnemyWaveSystem", &AreaColliderTrigger::EnemyWaveSystem);
}

void AreaColliderTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.entity().compareTag(Tags::Player)) return;
    open();
}

void AreaColliderTrigger::onUpdate() {
    const auto* gate = entity().get<engine::Collider>();
    if (opened_ || !gate || !gate->enabled()) return;
    // Either player at or past the gate's near face: the level goes on towards -x.
    for (const engine::Entity* player : entity().scene().findAllWithTag(Tags::Player))
        if (player->transform().position().x <= gate->bounds().max().x) open();
}

void AreaColliderTrigger::open() {
    if (opened_) return;
    opened_ = true;
    if (EnemyWaveSystem) EnemyWaveSystem->StartNewWave();
    entity().scene().destroy(entity());
}

}  // namespace game
