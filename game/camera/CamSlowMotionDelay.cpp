// Slow motion in real time.
#include "game/camera/CamSlowMotionDelay.h"

#include "engine/Assets.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "game/core/GameNames.h"
#include "game/core/GameSettings.h"

namespace game {

KNOCKABOUT_REFLECT(CamSlowMotionDelay, engine::Behaviour) {
    t.field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale);
    t.method("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    stopAllRoutines();
    startRoutine(SlowMotionRoutine(duration));
}

engine::Routine CamSlowMotionDelay::SlowMotionRoutine(float duration) {
    engine::Time::setTimeScale(slowMotionTimeScale);
    // Real time, so the slow motion lasts the same whatever it does to the game clock.
    const double end = engine::Time::realTime() + static_cast<double>(duration);
    while (engine::Time::realTime() < end) co_await engine::nextFrame();
    const std::shared_ptr<GameSettings> settings =
        engine::Assets::tryLoad<GameSettings>(ResourceNames::GameSettings);
    engine::Time::setTimeScale(settings ? settings->timeScale : 1.0f);
}

}  // namespace game
