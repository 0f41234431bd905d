// Camera shake along keyframed curves.
#include "game/camera/CamShake.h"

#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

KNOCKABOUT_REFLECT(CamShake, engine::Behaviour) {
    t.field("camShakeY", &CamShake::camShakeY);
    t.field("camShakeX", &CamShake::camShakeX);
    t.field("camShakeZ", &CamShake::camShakeZ);
    t.field("multiplier", &CamShake::multiplier);
    t.field("randomize", &CamShake::randomize);
    t.field("time", &CamShake::time);
    t.method("Shake", &CamShake::Shake);
}

void CamShake::Shake(float intensity) {
    startRoutine(DoShake(intensity));
}

float CamShake::getRandomValue() {
    constexpr float kSigns[] = {-1.0f, 1.0f};
    return kSigns[engine::Random::range(0, 2)];
}

engine::Routine CamShake::DoShake(float scale) {
    // Drawn whether or not they are used, so a run draws the same numbers either way.
    const engine::Vec3 signs(getRandomValue(), getRandomValue(), getRandomValue());
    scale *= multiplier;
    float t = 0.0f;
    while (t < time) {
        engine::Vec3 offset(camShakeX.evaluate(t) * scale, camShakeY.evaluate(t) * scale,
                            camShakeZ.evaluate(t) * scale);
        if (randomize) offset *= signs;
        transform().setLocalPosition(offset);
        t += engine::Time::delta() / time;
        co_await engine::nextFrame();
    }
    transform().setLocalPosition(engine::Vec3(0.0f));
}

}  // namespace game
