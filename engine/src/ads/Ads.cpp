// The advertising facade: one process-wide provider, dropped between tests.
#include "engine/ads/Ads.h"

#include <utility>

#include "engine/Resets.h"

namespace engine {
namespace {
std::unique_ptr<AdProvider>& slot() {
    static std::unique_ptr<AdProvider> provider;
    return provider;
}
[[maybe_unused]] const bool g_reset = Resets::add([] { slot().reset(); });
}  // namespace

void Ads::initialize() {
    if (slot()) slot()->initialize();
}

void Ads::showInterstitial(std::function<void()> onClosed) {
    if (slot())
        slot()->showInterstitial(std::move(onClosed));
    else if (onClosed)
        onClosed();
}

bool Ads::isShowing() {
    return slot() && slot()->isShowing();
}

void Ads::close() {
    if (slot()) slot()->close();
}

void Ads::setExcludedSubjects(std::vector<std::string> subjects) {
    if (slot()) slot()->setExcludedSubjects(std::move(subjects));
}

void Ads::setProvider(std::unique_ptr<AdProvider> provider) {
    // An advert on screen must not leave game time held behind it.
    if (slot() && slot()->isShowing()) slot()->close();
    slot() = std::move(provider);
}

AdProvider* Ads::current() {
    return slot().get();
}

}  // namespace engine
