// Camera shake: jolts the main camera relative to its rig along three keyframed curves, scaled by the
// strength of the blow. Several shakes may run at once; the last to write in a frame sets the offset.
// A blow's shake starts along the blow: the picture jolts the way the blow goes.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/animation/Curve.h"

namespace game {

class CamShake : public engine::Behaviour {
public:
    /// The player's "screen shake" setting, a factor on every shake (1 full, 0 none); process-wide.
    static inline float strength = 1.0f;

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
    /// Starts a shake whose sideways jolt follows a blow travelling along world x by the sign of `blowX`
    /// (0: as Shake).
    void ShakeAlong(float intensity, float blowX);
    /// Shakes the main camera, when it carries a CamShake.
    static void shakeMain(float intensity, float blowX = 0.0f);

private:
    /// The shake itself, one curve sample a frame; `sideways` fixes the x curve's sign (0: its own).
    engine::Routine DoShake(float scale, float sideways);
    /// -1 or +1, each with probability one half.
    [[nodiscard]] static float getRandomValue();
};

}  // namespace game
