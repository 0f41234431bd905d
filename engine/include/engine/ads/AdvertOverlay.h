// The behaviour on a showing house advert: it closes the advert once the minimum time has passed and a
// key, button or tap comes in. It runs on real time, as game time stands still meanwhile.
#pragma once

#include "engine/Component.h"

namespace engine {

class AdvertOverlay : public Behaviour {
public:
    /// Real time the advert went up.
    double shownAt = 0.0;
    /// Real seconds before input may close it.
    double minSecondsShown = 2.0;

    void onUpdate() override;
    void onDestroy() override;
};

}  // namespace engine
