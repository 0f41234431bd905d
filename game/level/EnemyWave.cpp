// A wave's enemy list. An entry whose enemy is gone still counts until it is removed, so only the
// unit-destroyed event clears a wave.
#include "game/level/EnemyWave.h"

#include <algorithm>

#include "engine/Reflection.h"

namespace game {

KNOCKABOUT_RECORD(EnemyWave) {
    t.field("WaveName", &EnemyWave::WaveName);
    t.field("AreaCollider", &EnemyWave::AreaCollider);
    t.field("EnemyList", &EnemyWave::EnemyList);
}

bool EnemyWave::waveComplete() const {
    return EnemyList.empty();
}

void EnemyWave::RemoveEnemyFromWave(const engine::Entity* g) {
    if (!g) return;
    const auto it = std::find_if(EnemyList.begin(), EnemyList.end(),
                                 [g](const engine::Ref<engine::Entity>& e) { return e.get() == g; });
    if (it != EnemyList.end()) EnemyList.erase(it);
}

}  // namespace game
