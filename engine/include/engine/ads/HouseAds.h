// The built-in advertising provider. Local and private: it shows a house advert from assets/ads/ as the
// topmost UI (a card with its picture, headline and text over the dimmed view, and its sound) for at
// least minSecondsShown of real time and until a key, button or tap after that. Cards take turns, passing
// over those whose subject is excluded; when every card is, no advert shows. While
// it shows, game time stands still (the clock's gameTimeHeld; the time scale is left as it is) and the
// game reads no input. At most one advert per minSecondsBetween of real time. Headless, it only counts
// the advert. Nothing goes over a network and nothing about the player is stored.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/Ref.h"
#include "engine/ads/AdCatalog.h"
#include "engine/ads/AdProvider.h"

namespace engine {

/// The "ads" section of ProjectSettings.json.
struct AdSettings {
    bool enabled = true;
    /// Real seconds from one advert to the next one allowed.
    double minSecondsBetween = 90.0;
    /// Real seconds an advert stays before input can close it.
    double minSecondsShown = 2.0;
    /// The card list in assets/ads/.
    std::string catalog = "HouseAds";

    /// Reads the project settings; broken values are logged and keep their defaults.
    [[nodiscard]] static AdSettings fromProjectSettings();
};

class HouseAds : public AdProvider {
public:
    /// `onScreen` shows the advert as UI; off (headless) it is only counted. `settings` replaces the
    /// project's.
    explicit HouseAds(bool onScreen, std::optional<AdSettings> settings = std::nullopt);
    ~HouseAds() override;

    void initialize() override;
    void showInterstitial(std::function<void()> onClosed) override;
    [[nodiscard]] bool isShowing() const override { return showing_; }
    void close() override;
    void setExcludedSubjects(std::vector<std::string> subjects) override { excluded_ = std::move(subjects); }

    [[nodiscard]] const AdSettings& settings() const { return settings_; }
    /// The card on screen (or last shown), if any.
    [[nodiscard]] const AdCard* currentCard() const { return shownCard_ ? &*shownCard_ : nullptr; }
    /// Adverts shown (or, headless, that would have shown) so far.
    [[nodiscard]] int shownCount() const { return shownCount_; }
    /// The advert's root entity while it shows.
    [[nodiscard]] Entity* overlay() const { return overlay_.get(); }

private:
    /// The next card in turn that is not excluded, if any.
    [[nodiscard]] std::optional<AdCard> nextCard();
    void buildOverlay(const AdCard& card, double now);
    void playSound(Entity& root, const AdCard& card) const;
    void hold(bool on);

    bool onScreen_;
    std::optional<AdSettings> override_;
    AdSettings settings_;
    bool initialized_ = false;
    bool showing_ = false;
    std::shared_ptr<AdCatalog> catalog_;
    size_t next_ = 0;
    std::vector<std::string> excluded_;
    std::optional<double> lastShownAt_;
    int shownCount_ = 0;
    std::optional<AdCard> shownCard_;
    Ref<Entity> overlay_;
    std::function<void()> onClosed_;
};

}  // namespace engine
