// The house advert provider: settings, the frequency cap, the overlay UI and holding game time and input.
#include "engine/ads/HouseAds.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Scene.h"
#include "engine/ads/AdvertOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {
// Above every game canvas.
constexpr int kAdvertSortOrder = 1000000;

void readNumber(const nlohmann::json& section, const char* key, double& out, double min) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_number() || it->get<double>() < min) {
        Log::dataError("ProjectSettings.json", std::string("/ads/") + key,
                       "expected a number of at least " + std::to_string(min));
        return;
    }
    out = it->get<double>();
}

UIRect& stretch(Entity& e, Vec2 min, Vec2 max) {
    auto& r = e.add<UIRect>();
    r.anchorMin = min;
    r.anchorMax = max;
    r.sizeDelta = Vec2(0.0f);
    return r;
}
}  // namespace

AdSettings AdSettings::fromProjectSettings() {
    AdSettings s;
    const nlohmann::json* section = ProjectSettings::section("ads");
    if (!section) return s;
    if (auto it = section->find("enabled"); it != section->end()) {
        if (it->is_boolean())
            s.enabled = it->get<bool>();
        else
            Log::dataError("ProjectSettings.json", "/ads/enabled", "expected true or false");
    }
    readNumber(*section, "minSecondsBetween", s.minSecondsBetween, 0.0);
    readNumber(*section, "minSecondsShown", s.minSecondsShown, 0.0);
    if (auto it = section->find("catalog"); it != section->end()) {
        if (it->is_string())
            s.catalog = it->get<std::string>();
        else
            Log::dataError("ProjectSettings.json", "/ads/catalog", "expected a name");
    }
    return s;
}

HouseAds::HouseAds(bool onScreen, std::optional<AdSettings> settings)
    : onScreen_(onScreen), override_(std::move(settings)) {}

// Nothing to undo here: the engine (and its clock) may already be gone.
HouseAds::~HouseAds() = default;

void HouseAds::initialize() {
    if (initialized_) return;
    initialized_ = true;
    settings_ = override_ ? *override_ : AdSettings::fromProjectSettings();
    if (settings_.enabled && Engine::currentOrNull()) catalog_ = Assets::load<AdCatalog>(settings_.catalog);
}

AdCard HouseAds::nextCard() {
    if (!catalog_ || catalog_->cards.empty()) {
        AdCard plain;
        plain.text = "Knockabout";
        return plain;
    }
    // Cards take turns; the game's random generator is left alone so runs stay reproducible.
    AdCard card = catalog_->cards[next_ % catalog_->cards.size()];
    ++next_;
    return card;
}

void HouseAds::showInterstitial(std::function<void()> onClosed) {
    initialize();
    Engine* engine = Engine::currentOrNull();
    const double now = engine ? engine->clock().realTime : 0.0;
    const bool capped = lastShownAt_ && now - *lastShownAt_ + 1e-9 < settings_.minSecondsBetween;
    if (!settings_.enabled || showing_ || capped || !engine) {
        if (onClosed) onClosed();
        return;
    }
    lastShownAt_ = now;
    shownCard_ = nextCard();
    ++shownCount_;
    if (!onScreen_) {
        if (onClosed) onClosed();
        return;
    }
    showing_ = true;
    onClosed_ = std::move(onClosed);
    buildOverlay(*shownCard_, now);
    hold(true);
}

void HouseAds::buildOverlay(const AdCard& card, double now) {
    Scene& scene = Engine::current().scene();
    Entity& root = scene.createEntity("HouseAdvert");
    // A scene load while the advert shows (a restart) must not take it down.
    scene.keepAcrossScenes(root);
    auto& canvas = root.add<Canvas>();
    canvas.sortOrder = kAdvertSortOrder;
    stretch(root, Vec2(0.0f), Vec2(1.0f));

    Entity& background = scene.createEntity("Background", &root);
    stretch(background, Vec2(0.0f), Vec2(1.0f));
    background.add<Image>().color = card.background;

    if (!card.picture.empty()) {
        Entity& picture = scene.createEntity("Picture", &root);
        stretch(picture, Vec2(0.2f, 0.3f), Vec2(0.8f, 0.92f));
        auto& image = picture.add<Image>();
        image.sprite = card.picture;
        image.pointerTarget = false;
    }

    Entity& message = scene.createEntity("Message", &root);
    stretch(message, Vec2(0.05f, 0.1f), Vec2(0.95f, 0.28f));
    auto& text = message.add<Text>();
    text.text = card.text;
    text.fontSize = 44;
    text.color = card.textColor;

    Entity& hint = scene.createEntity("Hint", &root);
    stretch(hint, Vec2(0.05f, 0.02f), Vec2(0.95f, 0.08f));
    auto& hintText = hint.add<Text>();
    hintText.text = "Tap or press any key to continue";
    hintText.fontSize = 22;
    hintText.color = Color{card.textColor.r, card.textColor.g, card.textColor.b, 0.7f};

    auto& overlay = root.add<AdvertOverlay>();
    overlay.shownAt = now;
    overlay.minSecondsShown = settings_.minSecondsShown;
    overlay_ = Ref<Entity>(&root);
}

void HouseAds::hold(bool on) {
    if (Engine* engine = Engine::currentOrNull()) engine->clock().gameTimeHeld = on;
    if (InputSystem* input = InputSystem::current()) input->setBlocked(on);
}

void HouseAds::close() {
    if (!showing_) return;
    showing_ = false;
    hold(false);
    if (Entity* e = overlay_.get(); e && !e->markedForDestroy()) e->scene().destroy(*e);
    overlay_.reset();
    if (auto done = std::exchange(onClosed_, {})) done();
}

}  // namespace engine
