// The knock-down both sides share: the wait for the blow's freeze, the flight off the feet, the landing's
// sound, the slide to rest and the stand-up. A unit that can be knocked down derives from KnockDownable,
// answers for its own parts, and strings these steps together in its own sequence with what is its own:
// its states, its facing and its landing's effects (whose order fixes the random numbers each draws).
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class RigidBody;
}

namespace game {

class UnitAnimator;

class KnockDownable {
public:
    virtual ~KnockDownable() = default;

protected:
    // The unit's own parts.

    /// The unit's model: its freeze holds the launch and its animator plays the fall; null when there is
    /// none.
    [[nodiscard]] virtual UnitAnimator* knockDownModel() const = 0;
    /// The unit's rigid body; null when there is none.
    [[nodiscard]] virtual engine::RigidBody* knockDownBody() const = 0;
    /// The unit's own ground test.
    [[nodiscard]] virtual bool knockDownGrounded() = 0;
    /// The velocity the next physics step writes into the body.
    virtual void knockDownPush(engine::Vec3 velocity) = 0;

    // The shared steps (members rather than free routines: clang 14 cannot build free coroutines for the
    // fuzzing builds).

    /// Waits for the next physics step and then out the blow's freeze, so the launch starts after it.
    [[nodiscard]] engine::Routine waitOutFreeze();
    /// Up and away at `launch` until off the ground, then up to the top and down until the unit is on the
    /// ground again, the model playing the rise and the fall.
    [[nodiscard]] engine::Routine knockDownFlight(engine::Vec3 launch);
    /// After the landing: the speed along the ground fades out over half a second, one blend each `step`.
    [[nodiscard]] engine::Routine slideToRest(engine::Wait step);
    /// Lies for `seconds`, then the model stands up.
    [[nodiscard]] engine::Routine lieThenStandUp(float seconds);

private:
    /// Sets a trigger on the model, when there is one.
    void knockDownTrigger(const char* name);
};

/// The landing's sound at `at`: `sound`, or the plain fall when it is empty.
void playLandingSound(const std::string& sound, engine::Vec3 at);

}  // namespace game
