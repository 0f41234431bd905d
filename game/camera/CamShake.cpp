// Camera shake along keyframed curves.
#include "game/camera/CamShake.h"

#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Resets.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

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

namespace {
// The factor is static and outlives any scene, so a reset has to put it back to full.
[[maybe_unused]] const bool g_strengthReset = engine::Resets::add([] { CamShake::strength = 1.0f; });
}  // namespace

void CamShake::Shake(float intensity) {
    startRoutine(DoShake(intensity, 0.0f));
}

void CamShake::ShakeAlong(float intensity, float blowX) {
    if (blowX == 0.0f) {
        Shake(intensity);
        return;
    }
    // The x curve moves the camera along the parent's x; its first swing takes the camera against the blow,
    // so the picture jolts with it.
    const engine::Entity* parent = entity().parent();
    const engine::Vec3 blow(blowX > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
    // Turns the world direction into the parent's space, where the offset is applied. Under a
    // parent turned half a circle about y, a blow along world +x becomes -1 here.
    const float alongParentX = parent ? (glm::inverse(parent->transform().rotation()) * blow).x : blow.x;
    float firstSwing = 0.0f;
    // Takes the first key that is not zero, since a curve may start at rest: keys 0, 0.3, -0.2
    // give 0.3.
    for (const engine::Keyframe& k : camShakeX.keys())
        if (firstSwing == 0.0f) firstSwing = k.value;
    const bool withBlow = (alongParentX > 0.0f) == (firstSwing > 0.0f);
    // With a blow towards local +x and a first swing of 0.3, the sign is -1: the camera starts
    // towards -x and the picture appears to move towards +x.
    startRoutine(DoShake(intensity, withBlow ? -1.0f : 1.0f));
}

void CamShake::shakeMain(float intensity, float blowX) {
    engine::Camera* camera = engine::Camera::main();
    if (auto* shake = camera ? camera->entity().get<CamShake>() : nullptr)
        shake->ShakeAlong(intensity, blowX);
}

float CamShake::getRandomValue() {
    constexpr float kSigns[] = {-1.0f, 1.0f};
    return kSigns[engine::Random::range(0, 2)];
}

engine::Routine CamShake::DoShake(float scale, float sideways) {
    // Drawn whether or not they are used, so a run draws the same numbers either way.
    const engine::Vec3 drawn(getRandomValue(), getRandomValue(), getRandomValue());
    engine::Vec3 signs = randomize ? drawn : engine::Vec3(1.0f);
    // Replaces the sign of x alone, even when randomize is on; y and z keep theirs.
    if (sideways != 0.0f) signs.x = sideways;
    // Strength is read once, as the shake starts, so a change of the setting affects only later
    // shakes.
    scale *= multiplier * strength;
    float t = 0.0f;
    // A time of 0 skips the loop, so the division by it below is not reached.
    while (t < time) {
        engine::Vec3 offset(camShakeX.evaluate(t) * scale, camShakeY.evaluate(t) * scale,
                            camShakeZ.evaluate(t) * scale);
        offset *= signs;
        transform().setLocalPosition(offset);
        // With time 0.5 and frames of 0.05 seconds, t grows by 0.1 a frame and reaches 0.5 after
        // 0.25 seconds. The curves are therefore sampled from 0 up to `time`, not up to 1.
        t += engine::Time::delta() / time;
        co_await engine::nextFrame();
    }
    // The offsets are absolute local positions, so the camera's rest place must be its parent's
    // origin. A shake that ends while another runs also writes this zero.
    transform().setLocalPosition(engine::Vec3(0.0f));
}

}  // namespace game
