// Game time as the game reads it. Inside a fixed step (and in trigger callbacks and routines resumed by
// nextFixedStep) delta() is the fixed step and time() the fixed-step clock; elsewhere the frame's values.
#pragma once

#include <cstdint>

namespace engine {

/// The engine's clocks, advanced by Engine::frame.
struct Clock {
    double gameTime = 0.0;
    double fixedTime = 0.0;
    double realTime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;
    double accumulator = 0.0;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    /// Game time stands still while set (an advert is showing); the time scale is left alone.
    bool gameTimeHeld = false;
};

class Time {
public:
    /// Game time in seconds (the fixed-step clock inside a fixed step).
    [[nodiscard]] static double time();
    /// Scaled seconds of this frame (the fixed step inside a fixed step).
    [[nodiscard]] static float delta();
    /// Seconds of this frame before the time scale.
    [[nodiscard]] static float unscaledDelta();
    /// The fixed step, 0.02 s.
    [[nodiscard]] static float fixedDelta();
    [[nodiscard]] static float timeScale();
    static void setTimeScale(float scale);
    /// Real seconds since start (virtual in headless runs: the sum of frame times).
    [[nodiscard]] static double realTime();
    [[nodiscard]] static uint64_t frameCount();
    [[nodiscard]] static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    [[nodiscard]] static bool inFixedStep();
};

}  // namespace engine
