// Hit points of a unit (the player or an enemy): damage, healing, the "Death" message at zero, and one
// process-wide event every health bar listens to.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Entity;
}

namespace game {

class HealthSystem : public engine::Behaviour {
public:
    /// The change event's type: the fraction of hit points left (0 to 1) and the unit's object.
    using OnHealthChange = engine::Event<float, engine::Entity*>;
    /// Every change of any unit's hit points.
    static inline OnHealthChange onHealthChange;

    /// Maximum hit points.
    int MaxHp = 20;
    /// Current hit points, kept in [0, MaxHp] by the operations below.
    int CurrentHp = 20;
    /// Damage is ignored (per unit, from its template).
    bool invulnerable = false;

    [[nodiscard]] int maxHp() const { return MaxHp; }
    [[nodiscard]] int currentHp() const { return CurrentHp; }
    /// From data: 0 to kMaxPoints, else refused with a message.
    void setMaxHp(int hp);
    void setCurrentHp(int hp);

    /// Publishes the starting value so health bars show it.
    void onStart() override;

    /// Takes `damage` hit points unless invulnerable; at 0 tells the own object "Death". Always publishes.
    void SubstractHealth(int damage);
    /// Adds `amount` hit points, up to MaxHp, and publishes.
    void AddHealth(int amount);

private:
    /// Publishes the fraction left and the own object, when anyone listens.
    void SendUpdateEvent();
    /// No hit points left.
    [[nodiscard]] bool isDead() const { return CurrentHp == 0; }
    /// `hp` limited to [0, MaxHp]; a MaxHp below 0 counts as 0. Wide, so no damage or healing overflows.
    [[nodiscard]] int clampHp(int64_t hp) const;
};

}  // namespace game
