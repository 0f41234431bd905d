// Hit-stop: the freeze's length, telling both sides of a blow, and what each side does.
#include "game/core/HitStop.h"

#include "engine/Calls.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "game/core/GameNames.h"
#include "game/core/UnitAnimator.h"

namespace game {

// Turns a record's frame count into seconds, sends that time to both sides of a blow, and on each
// side shifts the unit's timings by what the model's freeze reports. Three frames give 3 / 60 =
// 0.05 s; zero or negative frames give 0, on which applyHitStop sends nothing.
float hitStopSeconds(const DamageObject& d, bool blocked) {
    const int frames = blocked ? d.blockedHitStopFrames : d.hitStopFrames;
    return frames > 0 ? static_cast<float>(frames) / kHitStopFramesPerSecond : 0.0f;
}

void applyHitStop(engine::Entity& target, const DamageObject& d, bool blocked) {
    const float seconds = hitStopSeconds(d, blocked);
    if (seconds <= 0.0f) return;
    engine::sendMessage(target, Messages::HitStop, seconds);
    engine::Entity* attacker = d.inflictor.get();
    // A unit hit by its own record is told only once.
    if (attacker && attacker != &target) engine::sendMessage(*attacker, Messages::HitStop, seconds);
}

void holdForHitStop(engine::Behaviour& logic, UnitAnimator* model, float& lastAttackTime, float seconds) {
    if (!model) return;
    const float moved = model->Freeze(seconds);
    // Uses the returned shift, not `seconds`, so overlapping freezes are not counted twice.
    lastAttackTime += moved;
    logic.postponeScheduled(moved);
}

}  // namespace game
