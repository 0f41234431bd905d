// Button blink in phase with the global game time.
#include "game/ui/ButtonFlicker.h"

#include <cmath>

#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace game {

// Toggles the text from the sign of a sine of game time inside a per-frame routine, and shows it
// again when the routine finishes or the component is disabled.
KNOCKABOUT_REFLECT(ButtonFlicker, engine::Behaviour) {
    t.field("buttonText", &ButtonFlicker::buttonText);
    t.field("flickerSpeed", &ButtonFlicker::flickerSpeed);
    t.field("flickerDuration", &ButtonFlicker::flickerDuration);
    t.method("StartButtonFlicker", &ButtonFlicker::StartButtonFlicker);
}

void ButtonFlicker::StartButtonFlicker() {
    if (buttonText) startRoutine(ButtonFlickerCoroutine());
}

void ButtonFlicker::onDisable() {
    if (buttonText) buttonText->setEnabled(true);
}

engine::Routine ButtonFlicker::ButtonFlickerCoroutine() {
    float elapsed = 0.0f;
    while (elapsed < flickerDuration) {
        // The text may have gone while blinking.
        if (!buttonText) co_return;
        // The sine is positive for half of each period: at 40 radians per second a full blink
        // takes about 0.16 seconds.
        buttonText->setEnabled(std::sin(engine::Time::time() * static_cast<double>(flickerSpeed)) > 0.0);
        elapsed += engine::Time::delta();
        co_await engine::nextFrame();
    }
    // The last sine value may have left the text hidden.
    if (buttonText) buttonText->setEnabled(true);
}

}  // namespace game
