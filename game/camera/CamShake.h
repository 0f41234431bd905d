// Camera shake: jolts the main camera relative to its rig along three keyframed curves, scaled by the
// strength of the blow. Several shakes may run at once; the last to write in a frame sets the offset.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/animation/Curve.h"

namespace game {

class CamShake : public engine::Behaviour {
public:
    /// Vertical offset over the shake's progress.
    engine::Curve camShakeY;
    /// Offset along the parent's x.
    engine::Curve camShakeX;
    /// Offset along the parent's z.
    engine::Curve camShakeZ;
    /// Factor on every shake's intensity.
    float multiplier = 1.0f;
    /// Each shake mirrors each axis by a random sign.
    bool randomize = false;
    /// Divisor of the progress and its end: a shake lasts time * time seconds of game time.
    float time = 0.5f;

    /// Starts a shake of strength `intensity`; running shakes go on.
    void Shake(float intensity);

private:
    /// The shake itself, one curve sample a frame.
    engine::Routine DoShake(float scale);
    /// -1 or +1, each with probability one half.
    [[nodiscard]] static float getRandomValue();
};

}  // namespace game
