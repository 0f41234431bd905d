// A frame-rate read-out on the HUD, shown only when the game settings ask for it. Frames are counted
// against real time, so it stays a true frame rate in slow motion.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace game {

class FPSCounter : public engine::Behaviour {
public:
    /// Measuring interval, seconds of game time.
    float frequency = 0.5f;
    /// The read-out; the text on the same object, taken at start.
    engine::Ref<engine::Text> text;

    /// Runs when "GameSettings" asks for the counter, else removes its object.
    void onStart() override;

    /// The last measured frame rate.
    [[nodiscard]] int FramesPerSec() const { return framesPerSec_; }
    /// Overwrites the last measured frame rate.
    void setFramesPerSec(int fps) { framesPerSec_ = fps; }

private:
    /// Measures for ever, one read-out per interval.
    engine::Routine FPS();

    /// The last measured frame rate.
    int framesPerSec_ = 0;
};

}  // namespace game
