// Hit points of a unit and the change event.
#include "game/core/HealthSystem.h"

#include <algorithm>

#include "engine/Reflection.h"
#include "game/core/GameNames.h"
#include "game/core/ValueChecks.h"

namespace game {

KNOCKABOUT_REFLECT(HealthSystem, engine::Behaviour) {
    t.property("MaxHp", &HealthSystem::maxHp, &HealthSystem::setMaxHp);
    t.property("CurrentHp", &HealthSystem::currentHp, &HealthSystem::setCurrentHp);
    t.field("invulnerable", &HealthSystem::invulnerable);
    t.method("SubstractHealth", &HealthSystem::SubstractHealth);
    t.method("AddHealth", &HealthSystem::AddHealth);
}

void HealthSystem::setMaxHp(int hp) {
    setChecked("HealthSystem", "MaxHp", MaxHp, hp, 0, kMaxPoints);
}

void HealthSystem::setCurrentHp(int hp) {
    setChecked("HealthSystem", "CurrentHp", CurrentHp, hp, 0, kMaxPoints);
}

void HealthSystem::onStart() {
    SendUpdateEvent();
}

void HealthSystem::SubstractHealth(int damage) {
    if (!invulnerable) {
        CurrentHp = clampHp(static_cast<int64_t>(CurrentHp) - damage);
        // Sent again on every hit at 0: the receivers ignore repeats.
        if (isDead()) sendMessage(Messages::Death);
    }
    SendUpdateEvent();
}

void HealthSystem::AddHealth(int amount) {
    CurrentHp = clampHp(static_cast<int64_t>(CurrentHp) + amount);
    SendUpdateEvent();
}

void HealthSystem::SendUpdateEvent() {
    if (!onHealthChange.hasListeners()) return;
    // A unit without hit points at all shows an empty bar rather than dividing by zero.
    const float percentage =
        MaxHp > 0 ? (1.0f / static_cast<float>(MaxHp)) * static_cast<float>(CurrentHp) : 0.0f;
    onHealthChange.publish(percentage, &entity());
}

int HealthSystem::clampHp(int64_t hp) const {
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(hp, MaxHp)));
}

}  // namespace game
