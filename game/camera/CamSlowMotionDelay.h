// Slow motion: drops the global time scale for a stretch of real time, then restores the scale of the
// game settings. A new request restarts the clock.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class CamSlowMotionDelay : public engine::Behaviour {
public:
    /// Time scale during slow motion.
    float slowMotionTimeScale = 0.2f;

    /// Slows time for `duration` real seconds; an earlier slow motion ends without restoring anything.
    void StartSlowMotionDelay(float duration);

private:
    /// The slow motion itself.
    engine::Routine SlowMotionRoutine(float duration);
};

}  // namespace game
