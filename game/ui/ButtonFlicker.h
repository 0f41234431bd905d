// Makes a button's text blink for a moment after it is pressed; the text is visible whenever the
// component stops.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

class ButtonFlicker : public engine::Behaviour {
public:
    /// The text that blinks.
    engine::Ref<engine::Text> buttonText;
    /// Blink rate, radians per second.
    float flickerSpeed = 40.0f;
    /// How long the blinking lasts, seconds.
    float flickerDuration = 1.0f;

    /// Starts a blink; one already running goes on alongside.
    void StartButtonFlicker();
    /// Shows the text, so a screen hidden mid-blink shows it again next time.
    void onDisable() override;

private:
    /// Blinks for flickerDuration seconds, then shows the text.
    engine::Routine ButtonFlickerCoroutine();
};

}  // namespace game
