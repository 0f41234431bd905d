// The Time facade over the live engine's clock.
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {
namespace {
// Looks up the current engine's clock on each call and keeps no state here, so an engine must be
// current.
Clock& clock() {
    return Engine::current().clock();
}
}  // namespace

// Inside a fixed step this and delta() switch to the fixed clock, so the same code can run in both
// kinds of update.
double Time::time() {
    return clock().inFixedStep ? clock().fixedTime : clock().gameTime;
}
float Time::delta() {
    return clock().inFixedStep ? clock().fixedDelta : clock().delta;
}
float Time::unscaledDelta() {
    return clock().unscaledDelta;
}
float Time::fixedDelta() {
    return clock().fixedDelta;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale is stored as 0.
    clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
double Time::realTime() {
    return clock().realTime;
}
uint64_t Time::frameCount() {
    return clock().frameCount;
}
int Time::targetFrameRate() {
    return clock().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    clock().targetFrameRate = fps;
}
bool Time::inFixedStep() {
    return clock().inFixedStep;
}

}  // namespace engine
