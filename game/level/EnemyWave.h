// One wave of a level: the area it is fought in and the enemies that appear when it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace game {

struct EnemyWave {
    /// A name for the level designer.
    std::string WaveName = "Wave";
    /// The wave's area; once cleared it becomes the gate to the next wave.
    engine::Ref<engine::BoxCollider> AreaCollider;
    /// The wave's enemies, inactive until it starts.
    std::vector<engine::Ref<engine::Entity>> EnemyList;

    /// No enemy left.
    [[nodiscard]] bool waveComplete() const;
    /// Forgets `g` if the wave holds it.
    void RemoveEnemyFromWave(const engine::Entity* g);
};

}  // namespace game
