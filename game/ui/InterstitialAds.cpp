// Advert hook on the engine's ads service.
#include "game/ui/InterstitialAds.h"

#include "engine/Reflection.h"
#include "engine/ads/Ads.h"

namespace game {

KNOCKABOUT_REFLECT(InterstitialAds, engine::Behaviour) {
    t.method("ShowInterstitial", &InterstitialAds::ShowInterstitial);
}

void InterstitialAds::onStart() {
    engine::Ads::initialize();
}

void InterstitialAds::ShowInterstitial() {
    engine::Ads::showInterstitial();
}

}  // namespace game
