// A pointing hand that pulses on screen to send the player on once a wave is cleared; the wave system
// switches it on and off.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/animation/Curve.h"

namespace engine {
class Image;
}

namespace game {

class HandPointer : public engine::Behaviour {
public:
    /// The hand picture.
    engine::Ref<engine::Image> sprite;
    /// Pulses per second; one pulse lasts 1 / speed seconds.
    float speed = 0.8f;
    /// Wait between activation and the first pulse, seconds.
    float delayBeforeStart = 1.0f;
    /// Sound at the start of every pulse; empty plays none.
    std::string sfx;
    /// Opacity over a pulse's progress 0…1.
    engine::Curve alphaCurve;
    /// New pulses start.
    bool HandActive = false;
    /// Remaining part of the current pulse, 1 down to 0.
    float t = 0.0f;
    /// No pulse shows before this game time.
    float startTime = 0.0f;

    /// Hides the hand.
    void onCreate() override;
    /// Runs the current pulse and arms the next one.
    void onUpdate() override;

    /// Lets pulses start after delayBeforeStart seconds.
    void ActivateHandPointer();
    /// Starts no new pulse; one under way finishes.
    void DeActivateHandPointer();
};

}  // namespace game
