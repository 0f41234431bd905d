// Blinking whose phase comes from the global game time, so effects of equal rate switch in step.
#include "game/camera/FlickerEffect.h"

#include <cmath>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/MathUtilities.h"

namespace game {

KNOCKABOUT_REFLECT(FlickerEffect, engine::Behaviour) {
    t.field("pauzeBeforeStart", &FlickerEffect::pauzeBeforeStart);
    t.field("flickerSpeedStart", &FlickerEffect::flickerSpeedStart);
    t.field("flickerSpeedEnd", &FlickerEffect::flickerSpeedEnd);
    t.field("Duration", &FlickerEffect::Duration);
    t.field("DestroyOnFinish", &FlickerEffect::DestroyOnFinish);
    t.field("GFX", &FlickerEffect::GFX);
}

void FlickerEffect::onStart() {
    startRoutine(FlickerCoroutine());
}

bool FlickerEffect::isOn(float rate, double time) {
    return std::sin(static_cast<double>(rate) * time) > 0.0;
}

engine::Routine FlickerEffect::FlickerCoroutine() {
    co_await engine::seconds(pauzeBeforeStart);
    float t = 0.0f;
    while (t < 1.0f) {
        // Slow change of rate at first, faster toward the end.
        const float rate = MathUtilities::Coserp(flickerSpeedStart, flickerSpeedEnd, t);
        setGfxActive(isOn(rate, engine::Time::time()));
        // A zero duration ends after one frame instead of dividing by zero.
        t = Duration > 0.0f ? t + engine::Time::delta() / Duration : 1.0f;
        co_await engine::nextFrame();
    }
    setGfxActive(false);
    if (DestroyOnFinish) entity().scene().destroy(entity());
}

void FlickerEffect::setGfxActive(bool active) {
    for (const engine::Ref<engine::Entity>& gfx : GFX)
        if (gfx) gfx->setActive(active);
}

}  // namespace game
