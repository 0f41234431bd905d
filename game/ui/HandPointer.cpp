// Hand pointer pulses: one frame of hidden hand between two pulses, each starting with the sound.
#include "game/ui/HandPointer.h"

#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "game/audio/GlobalAudioPlayer.h"

namespace game {

// Shows a hand image in repeated pulses, driven by the countdown t. Activating and deactivating
// only change HandActive and startTime; onUpdate draws the pulse, then sets t back to 1 with the
// sound once it has run out and HandActive still holds.
KNOCKABOUT_REFLECT(HandPointer, engine::Behaviour) {
    t.field("sprite", &HandPointer::sprite);
    t.field("speed", &HandPointer::speed);
    t.field("delayBeforeStart", &HandPointer::delayBeforeStart);
    t.field("sfx", &HandPointer::sfx);
    t.field("alphaCurve", &HandPointer::alphaCurve);
    t.field("HandActive", &HandPointer::HandActive);
    t.field("t", &HandPointer::t);
    t.field("startTime", &HandPointer::startTime);
    t.method("ActivateHandPointer", &HandPointer::ActivateHandPointer);
    t.method("DeActivateHandPointer", &HandPointer::DeActivateHandPointer);
}

void HandPointer::onCreate() {
    if (sprite) sprite->setEnabled(false);
}

void HandPointer::ActivateHandPointer() {
    HandActive = true;
    // Activating again during a pulse hides the hand until the new delay has passed; the pulse
    // then continues from its remaining t.
    startTime = static_cast<float>(engine::Time::time()) + delayBeforeStart;
}

void HandPointer::DeActivateHandPointer() {
    HandActive = false;
}

void HandPointer::onUpdate() {
    if (!sprite) return;
    const double now = engine::Time::time();
    const bool started = now > static_cast<double>(startTime);
    if (t > 0.0f && started) {
        sprite->setEnabled(true);
        // At speed 0.8 a pulse takes 1 / 0.8 = 1.25 s.
        t -= engine::Time::delta() * speed;
        // The curve sees the progress 0 → 1, after this frame's decrease.
        sprite->color = engine::Color{1.0f, 1.0f, 1.0f, alphaCurve.evaluate(1.0f - t)};
    } else {
        sprite->setEnabled(false);
    }
    // HandActive is tested only here, so switching it off lets a running pulse finish.
    if (HandActive && t <= 0.0f && started) {
        t = 1.0f;
        GlobalAudioPlayer::PlaySFX(sfx);
    }
}

}  // namespace game
