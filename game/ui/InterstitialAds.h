// The hook to the advertising package: gets it ready and shows a full-screen advert on request (bound to
// interface events).
#pragma once

#include "engine/Component.h"

namespace game {

class InterstitialAds : public engine::Behaviour {
public:
    /// Initialises the advertising package.
    void onStart() override;
    /// Asks for a full-screen advert, with no completion handler.
    void ShowInterstitial();
};

}  // namespace game
