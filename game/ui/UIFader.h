// The full-screen fader: ramps the alpha of one interface image to cover the view with its colour or to
// uncover it. Fades run on the interface root, which survives scene loads, so a fade carries across one.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

namespace game {

class UIFader : public engine::Behaviour {
public:
    /// Which way a fade goes: FadeIn uncovers the view, FadeOut covers it.
    enum class FADE : int32_t { FadeIn = 0, FadeOut = 1 };

    /// The full-screen image whose colour is ramped.
    engine::Ref<engine::Image> img;

    /// Starts a fade after `StartDelay` seconds of game time; a fade already running goes on.
    void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
    /// Covers the view at once with the image's colour, ending any fade still running, so a scene that
    /// is about to fade in never shows a frame uncovered first.
    void Cover();

private:
    /// Waits, then ramps the alpha from `From` to `To` over `Duration` seconds of game time.
    engine::Routine FadeCoroutine(float From, float To, float Duration, float StartDelay,
                                  bool DisableOnFinish);
};

}  // namespace game
