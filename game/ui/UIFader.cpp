// The fader's ramp runs as a routine on the fader itself, in scaled game time.
#include "game/ui/UIFader.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace game {

[[maybe_unused]] static const bool kFadeRegistered = engine::registerEnum<UIFader::FADE>(
    "FADE", {{"FadeIn", UIFader::FADE::FadeIn}, {"FadeOut", UIFader::FADE::FadeOut}});

KNOCKABOUT_REFLECT(UIFader, engine::Behaviour) {
    t.field("img", &UIFader::img);
}

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    if (fadeDir == FADE::FadeOut)
        startRoutine(FadeCoroutine(0.0f, 1.0f, fadeDuration, StartDelay, false));
    else if (fadeDir == FADE::FadeIn)
        startRoutine(FadeCoroutine(1.0f, 0.0f, fadeDuration, StartDelay, true));
}

void UIFader::Cover() {
    if (!img) return;
    stopAllRoutines();
    entity().setActive(true);
    img->setEnabled(true);
    img->color.a = 1.0f;
}

engine::Routine UIFader::FadeCoroutine(float From, float To, float Duration, float StartDelay,
                                       bool DisableOnFinish) {
    co_await engine::seconds(StartDelay);
    // The image may have gone while the fade waited.
    if (!img) co_return;
    float t = 0.0f;
    // The colour is taken when the ramp begins, so a change made during the delay is kept.
    engine::Color colour = img->color;
    img->setEnabled(true);
    colour.a = From;
    img->color = colour;
    while (t < 1.0f) {
        if (!img) co_return;
        colour.a = From + (To - From) * std::clamp(t, 0.0f, 1.0f);
        img->color = colour;
        // Duration 0 ends after one frame at From instead of dividing by zero.
        t = Duration > 0.0f ? t + engine::Time::delta() / Duration : 1.0f;
        co_await engine::nextFrame();
    }
    if (!img) co_return;
    colour.a = To;
    img->color = colour;
    img->setEnabled(!DisableOnFinish);
}

}  // namespace game
