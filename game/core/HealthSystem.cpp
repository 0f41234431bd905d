// Hit points of a unit and the change event.
#include "game/core/HealthSystem.h"

#include <algorithm>

#include "engine/Reflection.h"
#include "game/core/GameNames.h"

namespace game {

KNOCKABOUT_REFLECT(HealthSystem, engine::Behaviour) {
    t.field("MaxHp", &HealthSystem::MaxHp);
    t.field("CurrentHp", &HealthSystem::CurrentHp);
    t.field("invulnerable", &HealthSystem::invulnerable);
    t.method("SubstractHealth", &HealthSystem::SubstractHealth);
    t.method("AddHealth", &HealthSystem::AddHealth);
}

void HealthSystem::onStart() {
    SendUpdateEvent();
}

void HealthSystem::SubstractHealth(int damage) {
    if (!invulnerable) {
        CurrentHp = clampHp(CurrentHp - damage);
        // Sent again on every hit at 0: the receivers ignore repeats.
        if (isDead()) sendMessage(Messages::Death);
    }
    SendUpdateEvent();
}

void HealthSystem::AddHealth(int amount) {
    CurrentHp = clampHp(CurrentHp + amount);
    SendUpdateEvent();
}

void HealthSystem::SendUpdateEvent() {
    if (!onHealthChange.hasListeners()) return;
    // A unit without hit points at all shows an empty bar rather than dividing by zero.
    const float percentage =
        MaxHp > 0 ? (1.0f / static_cast<float>(MaxHp)) * static_cast<float>(CurrentHp) : 0.0f;
    onHealthChange.publish(percentage, &entity());
}

int HealthSystem::clampHp(int hp) const {
    return std::max(0, std::min(hp, MaxHp));
}

}  // namespace game
