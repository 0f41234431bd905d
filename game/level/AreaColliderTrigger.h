// The gate to the next wave: a cleared wave's area, made a trigger volume, starts the next wave when the
// player walks into it, then removes itself.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyWaveSystem;

class AreaColliderTrigger : public engine::Behaviour {
public:
    /// The wave system whose next wave this gate starts.
    engine::Ref<game::EnemyWaveSystem> EnemyWaveSystem;

    /// The player entering starts the next wave and the gate goes; anything else is ignored.
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
