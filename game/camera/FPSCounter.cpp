// Frame-rate counter: frames per real second over each interval, rounded half to even.
#include "game/camera/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameNames.h"
#include "game/core/GameSettings.h"

namespace game {

KNOCKABOUT_REFLECT(FPSCounter, engine::Behaviour) {
    t.field("frequency", &FPSCounter::frequency);
    t.field("text", &FPSCounter::text);
    t.property("FramesPerSec", &FPSCounter::FramesPerSec, &FPSCounter::setFramesPerSec);
}

void FPSCounter::onStart() {
    text = entity().get<engine::Text>();
    const auto settings = engine::Assets::tryLoad<GameSettings>(ResourceNames::GameSettings);
    if (!settings || !settings->showFPSCounter) {
        entity().scene().destroy(entity());
        return;
    }
    if (text) text->setEnabled(true);
    startRoutine(FPS());
}

engine::Routine FPSCounter::FPS() {
    while (true) {
        const uint64_t frames = engine::Time::frameCount();
        const double since = engine::Time::realTime();
        co_await engine::seconds(frequency);
        const double elapsed = engine::Time::realTime() - since;
        // No real time passed: nothing to divide by, keep the last read-out.
        if (elapsed <= 0.0) continue;
        // The default rounding mode takes halves to the even number.
        const double fps = std::nearbyint(static_cast<double>(engine::Time::frameCount() - frames) / elapsed);
        framesPerSec_ = static_cast<int>(fps);
        if (text) text->text = "FPS:" + std::to_string(framesPerSec_);
    }
}

}  // namespace game
