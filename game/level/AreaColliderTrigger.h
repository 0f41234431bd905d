// The gate to the next wave: a cleared wave's area, made a trigger volume, starts the next wave when either
// player walks into it, then removes itself. Levels run along world -x, so a player standing in the gate
// or already past it when it arms (he walked through while it was still off) opens it as well.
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
    /// Opens the gate for a player already inside it or beyond it, who will never enter it.
    void onUpdate() override;

private:
    /// Starts the next wave once and removes the gate.
    void open();

    /// The gate has opened; its removal is pending.
    bool opened_ = false;
};

}  // namespace game
