// The house advert provider: settings, the frequency cap, the overlay UI and holding game time and input.
#include "engine/ads/HouseAds.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Scene.h"
#include "engine/ads/AdvertOverlay.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {
// Above every game canvas.
constexpr int kAdvertSortOrder = 1000000;

// An absent key keeps the default in `out` silently; a wrong type or a value below `min` keeps it
// too, but is logged. `min` itself is accepted, so 0 passes for both settings read here.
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

// With sizeDelta zero the rectangle is exactly its anchor box, so anchors 0 and 1 fill the parent
// at whatever size it has.
UIRect& stretch(Entity& e, Vec2 min, Vec2 max) {
    auto& r = e.add<UIRect>();
    r.anchorMin = min;
    r.anchorMax = max;
    r.sizeDelta = Vec2(0.0f);
    return r;
}

/// A child of `parent` at a fixed size in canvas units, placed from the anchor `at` of the parent.
Entity& placed(Entity& parent, const char* name, Vec2 at, Vec2 pivot, Vec2 position, Vec2 size) {
    Entity& e = parent.scene().createEntity(name, &parent);
    auto& r = e.add<UIRect>();
    // Equal anchors shrink the anchor box to a point, which makes sizeDelta the plain size.
    r.anchorMin = r.anchorMax = at;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return e;
}

Image& fill(Entity& e, Color color) {
    auto& image = e.add<Image>();
    image.color = color;
    // The advert's images catch no pointers: AdvertOverlay closes it by polling the input, not
    // through a click handler.
    image.pointerTarget = false;
    return image;
}

Text& write(Entity& e, const std::string& value, float size, Color color, TextAlignment alignment) {
    auto& text = e.add<Text>();
    text.text = value;
    text.fontSize = size;
    text.color = color;
    text.alignment = alignment;
    return text;
}

// The card's layout, in units of the canvas's 1280x720 reference.
constexpr Vec2 kCardSize{940.0f, 440.0f};
constexpr float kEdge = 8.0f;
// Used three times across the card: left of the picture, between picture and words, and right of
// the words.
constexpr float kMargin = 44.0f;
constexpr float kPictureSize = 300.0f;
// Accent border on each side of the picture, so the frame measures 300 + 2 * 8 = 316.
constexpr float kFrame = 8.0f;
}  // namespace

// Each key is checked by itself, so one bad entry is logged and keeps its default while the others
// still apply.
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

// Settings are fixed by the first call, and showInterstitial makes that call itself if nobody has.
// The catalog is loaded only when adverts are enabled and an engine exists at that moment.
void HouseAds::initialize() {
    if (initialized_) return;
    initialized_ = true;
    settings_ = override_ ? *override_ : AdSettings::fromProjectSettings();
    if (settings_.enabled && Engine::currentOrNull()) catalog_ = Assets::load<AdCatalog>(settings_.catalog);
}

std::optional<AdCard> HouseAds::nextCard() {
    if (!catalog_ || catalog_->cards.empty()) {
        AdCard plain;
        plain.text = "Knockabout";
        return plain;
    }
    // Cards take turns; the game's random generator is left alone so runs stay reproducible.
    const std::vector<AdCard>& cards = catalog_->cards;
    // Tries each card at most once, going on from where the last call stopped. With 3 cards and
    // next_ at 4 it tries cards 1, 2 and 0, and gives nothing if all their subjects are excluded.
    // A card without a subject cannot be excluded.
    for (size_t tried = 0; tried < cards.size(); ++tried) {
        const AdCard& card = cards[next_++ % cards.size()];
        if (card.subject.empty() ||
            std::find(excluded_.begin(), excluded_.end(), card.subject) == excluded_.end())
            return card;
    }
    return std::nullopt;
}

// The caller may wait on onClosed, so each path leads to it: at once when no advert is shown or
// when running off screen, otherwise from close().
void HouseAds::showInterstitial(std::function<void()> onClosed) {
    initialize();
    Engine* engine = Engine::currentOrNull();
    const double now = engine ? engine->clock().realTime : 0.0;
    // The first advert is never capped, as lastShownAt_ is still empty. The 1e-9 forgives
    // rounding, so a gap that falls a hair short of the minimum still counts as reached.
    const bool capped = lastShownAt_ && now - *lastShownAt_ + 1e-9 < settings_.minSecondsBetween;
    std::optional<AdCard> card;
    // nextCard() advances the rotation, so it is asked last: a refused request must not use up a
    // card's turn.
    if (settings_.enabled && !showing_ && !capped && engine) card = nextCard();
    if (!card) {
        if (onClosed) onClosed();
        return;
    }
    // The cap runs from the moment an advert is shown, not from its closing, and refused requests
    // do not push it back.
    lastShownAt_ = now;
    shownCard_ = std::move(card);
    ++shownCount_;
    // Off screen the advert is only recorded and counted; showing_ stays false and nothing is
    // held, so no close() is needed.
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

    // The view behind is dimmed, not hidden: the card sits over the game.
    Entity& backdrop = scene.createEntity("Backdrop", &root);
    stretch(backdrop, Vec2(0.0f), Vec2(1.0f));
    fill(backdrop, Color{0.0f, 0.0f, 0.0f, 0.85f});

    Entity& panel = placed(root, "Card", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), kCardSize);
    fill(panel, card.background);
    // Pivot and anchor are the same point, so the strip lies flush inside the card's top edge; the
    // bottom one mirrors it.
    fill(placed(panel, "EdgeTop", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f), Vec2(kCardSize.x, kEdge)),
         card.accent);
    fill(
        placed(panel, "EdgeBottom", Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(kCardSize.x, kEdge)),
        card.accent);

    // The words start right of the picture, or at the card's margin without one.
    float wordsLeft = kMargin;
    if (!card.picture.empty()) {
        Entity& frame = placed(panel, "PictureFrame", Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f),
                               Vec2(kMargin, 10.0f), Vec2(kPictureSize + 2.0f * kFrame));
        fill(frame, card.accent);
        Entity& picture = placed(frame, "Picture", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(kPictureSize));
        fill(picture, Color{1.0f, 1.0f, 1.0f, 1.0f}).sprite = card.picture;
        // With a picture the words start at 44 + 316 + 44 = 404.
        wordsLeft += kPictureSize + 2.0f * kFrame + kMargin;
    }
    // Leaves 940 - 404 - 44 = 492 units beside a picture and 940 - 44 - 44 = 852 without one.
    const float wordsWidth = kCardSize.x - wordsLeft - kMargin;
    if (!card.title.empty())
        write(placed(panel, "Title", Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(wordsLeft, 100.0f),
                     Vec2(wordsWidth, 90.0f)),
              card.title, 60.0f, card.accent, TextAlignment::MiddleLeft);
    // Heights are measured from the card's middle. Under a title the message spans -70 to 50 and
    // the title 55 to 145, so the two boxes stay 5 units apart; changing either height or offset
    // must keep that gap.
    write(placed(panel, "Message", Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f),
                 Vec2(wordsLeft, card.title.empty() ? 10.0f : -10.0f), Vec2(wordsWidth, 120.0f)),
          card.text, 34.0f, card.textColor, TextAlignment::MiddleLeft);
    write(placed(panel, "Hint", Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 20.0f),
                 Vec2(kCardSize.x, 36.0f)),
          "Tap or press any key to continue", 22.0f,
          Color{card.textColor.r, card.textColor.g, card.textColor.b, 0.7f}, TextAlignment::MiddleCenter);

    playSound(root, card);
    auto& overlay = root.add<AdvertOverlay>();
    // Must be real time, which AdvertOverlay compares against: game time is held while the advert
    // shows.
    overlay.shownAt = now;
    overlay.minSecondsShown = settings_.minSecondsShown;
    overlay_ = Ref<Entity>(&root);
}

// A missing sound is only noted in the log and the advert shows silently.
void HouseAds::playSound(Entity& root, const AdCard& card) const {
    if (card.sound.empty()) return;
    auto clip = Assets::tryLoad<AudioClip>(card.sound);
    if (!clip) {
        Log::info("ads/" + settings_.catalog + ".json: no sound \"" + card.sound + "\" for the card \"" +
                  card.text + "\"");
        return;
    }
    // The source sits on the overlay's root, so it goes when close() destroys that entity.
    auto& source = root.add<AudioSource>();
    source.clip = std::move(clip);
    source.outputGroup = catalog_ ? catalog_->outputGroup : std::string();
    source.play();
}

// The hold is a plain flag, not a count: releasing it frees time and input whoever set them.
// Engine and input are each checked, as either may be absent.
void HouseAds::hold(bool on) {
    if (Engine* engine = Engine::currentOrNull()) engine->clock().gameTimeHeld = on;
    if (InputSystem* input = InputSystem::current()) input->setBlocked(on);
}

void HouseAds::close() {
    if (!showing_) return;
    // Cleared before anything is destroyed: AdvertOverlay::onDestroy calls Ads::close() while an
    // advert is showing, and that nested call must return at the check above.
    showing_ = false;
    hold(false);
    // When the overlay is already being torn down by something else, it must not be destroyed a
    // second time.
    if (Entity* e = overlay_.get(); e && !e->markedForDestroy()) e->scene().destroy(*e);
    overlay_.reset();
    // Runs last, with the hold released and the member already emptied, so the callback may
    // request another advert and have its new callback stored without this call wiping it.
    if (auto done = std::exchange(onClosed_, {})) done();
}

}  // namespace engine
