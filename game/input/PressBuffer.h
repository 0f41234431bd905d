// PressBuffer: keeps the latest press its owner could not act on, for a short window, so a press that
// comes a little early (during an attack's recovery, a landing or a hit reaction) is performed on the
// first frame it can be instead of being lost. A window of 0 keeps nothing.
#pragma once

#include "game/core/INPUTACTION.h"

namespace game {

class PressBuffer {
public:
    /// Remembers `action`, pressed at game time `now`, in place of any older press.
    void keep(INPUTACTION action, float now) {
        action_ = action;
        pressedAt_ = now;
    }
    /// The kept press while it is at most `window` seconds old at `now`, else NONE (an older one is
    /// forgotten).
    [[nodiscard]] INPUTACTION pending(float now, float window) {
        // A frame's worth of rounding in game time must not drop a press on the window's edge.
        constexpr float kSlack = 1e-4f;
        if (action_ != INPUTACTION::NONE && now - pressedAt_ > window + kSlack) clear();
        return action_;
    }
    /// Forgets the kept press.
    void clear() { action_ = INPUTACTION::NONE; }

private:
    INPUTACTION action_ = INPUTACTION::NONE;
    float pressedAt_ = 0.0f;
};

}  // namespace game
