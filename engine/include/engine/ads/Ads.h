// The advertising facade the game calls: initialise at level start, show an interstitial after a level.
// It forwards to the installed provider (the built-in house adverts); with none it does nothing but run
// the completion handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"

namespace engine {

class Ads {
public:
    /// Gets the provider ready; repeated calls are harmless.
    static void initialize();
    /// Asks for a full-screen advert; `onClosed` runs when it closes, or at once when none is shown.
    static void showInterstitial(std::function<void()> onClosed = {});
    /// Whether an advert is on screen now.
    [[nodiscard]] static bool isShowing();
    /// Takes the advert down (the advert's own UI).
    static void close();
    /// Adverts about these subjects (a house card's "subject") are passed over until the next call.
    static void setExcludedSubjects(std::vector<std::string> subjects);
    /// Installs a provider (null for none).
    static void setProvider(std::unique_ptr<AdProvider> provider);
    /// The installed provider, or null.
    [[nodiscard]] static AdProvider* current();
};

}  // namespace engine
