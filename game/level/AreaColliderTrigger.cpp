// Wave gate.
#include "game/level/AreaColliderTrigger.h"

#include <algorithm>
#include <vector>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameNames.h"
#include "game/level/EnemyWaveSystem.h"

namespace game {

// A trigger event catches a player walking in, and a per-frame position check catches one who is
// already there. Both end in open(), where a flag lets the wave start only once.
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
    const auto past = [&](const engine::Entity* player) {
        // For a gate spanning x -12 to -10, players at -11 and -30 pass this test and one at -9
        // does not.
        return player->transform().position().x <= gate->bounds().max().x;
    };
    const std::vector<engine::Entity*> players = entity().scene().findAllWithTag(Tags::Player);
    if (std::any_of(players.begin(), players.end(), past)) open();
}

void AreaColliderTrigger::open() {
    if (opened_) return;
    opened_ = true;
    // The wave system advanced currentWave before it added this gate, so this call starts the
    // following wave.
    if (EnemyWaveSystem) EnemyWaveSystem->StartNewWave();
    entity().scene().destroy(entity());
}

}  // namespace game
