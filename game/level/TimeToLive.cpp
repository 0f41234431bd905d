// A delayed call by name, so slow motion stretches the lifetime in real time.
#include "game/level/TimeToLive.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "game/core/GameNames.h"

namespace game {

KNOCKABOUT_REFLECT(TimeToLive, engine::Behaviour) {
    t.field("LifeTime", &TimeToLive::LifeTime);
    t.method("DestroyGO", &TimeToLive::DestroyGO);
}

void TimeToLive::onStart() {
    schedule(DelayedCalls::DestroyGO, LifeTime);
}

void TimeToLive::DestroyGO() {
    entity().scene().destroy(entity());
}

}  // namespace game
