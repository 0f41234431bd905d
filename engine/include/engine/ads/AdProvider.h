// What an advertising provider does for the game: get ready, and show an interstitial on request.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AdProvider {
public:
    virtual ~AdProvider() = default;
    /// Gets ready; calling it again does nothing more.
    virtual void initialize() = 0;
    /// Shows a full-screen advert if one may be shown now; `onClosed` runs when it is gone, or at once
    /// when none is shown.
    virtual void showInterstitial(std::function<void()> onClosed) = 0;
    /// Whether an advert is on screen.
    [[nodiscard]] virtual bool isShowing() const = 0;
    /// Takes the advert down (its own UI calls this).
    virtual void close() = 0;
    /// Adverts about these subjects are not shown until the next call (the game names what the player
    /// already has). A provider that cannot tell what its adverts are about ignores it.
    virtual void setExcludedSubjects(std::vector<std::string> /*subjects*/) {}
};

}  // namespace engine
