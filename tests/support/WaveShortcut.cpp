/*
 * Ends the current fight for a test by hitting each living enemy with 1000 and then moving the
 * player to the gate of the wave just cleared. Without a player or wave system, or outside the
 * middle waves, nobody is moved.
 */
#include "support/WaveShortcut.h"

#include <memory>

#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/DamageObject.h"
#include "game/core/GameNames.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/EnemyWaveSystem.h"

namespace testing_support {

void winTheFightSoFar(engine::Scene& scene) {
    engine::Entity* player = scene.findWithTag(game::Tags::Player);
    for (game::EnemyAI* ai : scene.findAll<game::EnemyAI>()) {
        if (ai->isDead) continue;
        ai->defendChance = 0.0f;
        ai->Hit(std::make_shared<game::DamageObject>(1000, player));
    }
    auto* waves = scene.find<game::EnemyWaveSystem>();
    if (!waves || !player) return;
    const int cleared = waves->currentWave;
    if (cleared <= 0 || cleared >= static_cast<int>(waves->EnemyWaves.size())) return;
    // With currentWave at 1 this is the gate of wave 0. The player takes its x and z, with y set
    // to 0.
    const auto& gate = waves->EnemyWaves[static_cast<size_t>(cleared - 1)].AreaCollider;
    if (gate) player->transform().setPosition(gate->bounds().center * engine::Vec3(1.0f, 0.0f, 1.0f));
}

}  // namespace testing_support
