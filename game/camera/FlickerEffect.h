// Blinks a set of objects faster and faster for a while, then hides them (and optionally removes its own
// object): a defeated character or a dropped item about to vanish.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Entity;
}

namespace game {

class FlickerEffect : public engine::Behaviour {
public:
    /// Wait before blinking starts, seconds.
    float pauzeBeforeStart = 1.3f;
    /// Blink rate at the start, radians per second.
    float flickerSpeedStart = 15.0f;
    /// Blink rate at the end, radians per second.
    float flickerSpeedEnd = 35.0f;
    /// Length of the blinking, seconds.
    float Duration = 2.0f;
    /// Destroy the own object at the end.
    bool DestroyOnFinish = false;
    /// The objects switched on and off.
    std::vector<engine::Ref<engine::Entity>> GFX;

    /// Starts the blinking.
    void onStart() override;

    /// Whether the objects show at game time `time` for blink rate `rate`.
    [[nodiscard]] static bool isOn(float rate, double time);

private:
    /// The wait, the blinking, then the objects hidden.
    engine::Routine FlickerCoroutine();
    /// Sets every object of GFX active or inactive.
    void setGfxActive(bool active);
};

}  // namespace game
