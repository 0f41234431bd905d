// The hook to the advertising package: gets it ready and shows a full-screen advert on request (bound to
// interface events). Adverts come only at a break the player chose (a retry, leaving the level-complete
// screen), and never for what the player already has: the fighter in play and the stage being played.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Scene;
}

namespace game {

class InterstitialAds : public engine::Behaviour {
public:
    /// Initialises the advertising package.
    void onStart() override;
    /// Asks for a full-screen advert, with no completion handler.
    void ShowInterstitial();

    /// Asks for an advert that is not about what the player has now; `onClosed` runs when it has gone,
    /// or at once when none shows.
    static void showAtBreak(std::function<void()> onClosed = {});
    /// The fighter in play and the scene being played, by their asset names.
    [[nodiscard]] static std::vector<std::string> inPlay(const engine::Scene& scene);
};

}  // namespace game
