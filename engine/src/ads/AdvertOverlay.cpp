// The showing advert's behaviour: closes on input once the minimum time is up.
#include "engine/ads/AdvertOverlay.h"

#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/ads/Ads.h"
#include "engine/input/InputSystem.h"

namespace engine {

KNOCKABOUT_REFLECT(AdvertOverlay, Behaviour) {
    t.field("shownAt", &AdvertOverlay::shownAt);
    t.field("minSecondsShown", &AdvertOverlay::minSecondsShown);
}

void AdvertOverlay::onUpdate() {
    if (Time::realTime() - shownAt + 1e-9 < minSecondsShown) return;
    // Only a press after the minimum time counts: a key still held from before does not.
    const InputSystem* input = InputSystem::current();
    if (input && input->anyPressedRaw()) Ads::close();
}

void AdvertOverlay::onDestroy() {
    // Taken down by something else (a teardown): game time and input must not stay held.
    if (Ads::isShowing()) Ads::close();
}

}  // namespace engine
