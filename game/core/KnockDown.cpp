// The shared knock-down's steps.
#include "game/core/KnockDown.h"

#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/UnitAnimator.h"

namespace game {

namespace {
// The slide's blend runs at this rate a second: half a second to rest.
constexpr float kSlideRate = 2.0f;
}  // namespace

void KnockDownable::knockDownTrigger(const char* name) {
    if (UnitAnimator* model = knockDownModel()) model->SetAnimatorTrigger(name);
}

engine::Routine KnockDownable::waitOutFreeze() {
    // This wait is unconditional: applyHitStop runs after the target has taken the hit, so the
    // model may not be frozen yet when the routine starts.
    co_await engine::nextFixedStep();
    while (knockDownModel() && knockDownModel()->isFrozen()) co_await engine::nextFixedStep();
}

engine::Routine KnockDownable::knockDownFlight(engine::Vec3 launch) {
    knockDownTrigger(AnimParams::KnockDown_Up);
    // The push is repeated each physics step until the ground test fails; a unit already in the
    // air gets no launch push.
    while (knockDownGrounded()) {
        knockDownPush(launch);
        co_await engine::nextFixedStep();
    }
    while (knockDownBody() && knockDownBody()->velocity().y >= 0.0f) co_await engine::nextFixedStep();
    knockDownTrigger(AnimParams::KnockDown_Down);
    while (!knockDownGrounded()) co_await engine::nextFixedStep();
}

engine::Routine KnockDownable::slideToRest(engine::Wait step) {
    // Read once, so the fade runs from the landing speed and not from its own last result: 4 m/s
    // along x is 2 at t = 0.5.
    const engine::Vec3 from = knockDownBody() ? knockDownBody()->velocity() : engine::Vec3(0.0f);
    const float g = engine::Physics::gravity().y;
    float t = 0.0f;
    while (t < 1.0f) {
        // The written velocity replaces the body's, so the coming step's gravity is added by hand.
        const float vy = knockDownBody() ? knockDownBody()->velocity().y : 0.0f;
        knockDownPush(glm::mix(engine::Vec3(from.x, vy + g * engine::Time::fixedDelta(), from.z),
                               engine::Vec3(0.0f, vy, 0.0f), t));
        // Advanced after the push, so the first one keeps the full landing speed. With a delta of
        // 0.02 s, t grows by 0.04 a pass, about 25 passes in all.
        t += engine::Time::delta() * kSlideRate;
        co_await step;
    }
}

// Ends as soon as the trigger is set, without waiting for the stand-up animation; the calling
// sequence has to time that itself.
engine::Routine KnockDownable::lieThenStandUp(float seconds) {
    co_await engine::seconds(seconds);
    knockDownTrigger(AnimParams::StandUp);
}

void playLandingSound(const std::string& sound, engine::Vec3 at) {
    GlobalAudioPlayer::PlaySFXAtPosition(sound.empty() ? SoundNames::Drop : sound, at);
}

}  // namespace game
