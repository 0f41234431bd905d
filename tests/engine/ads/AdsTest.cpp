// House adverts: the frequency cap, switching off, and while one shows: game time stands still, the time
// scale is untouched, the game reads no input, and only a press after the minimum time closes it.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ads/Ads.h"
#include "engine/ads/HouseAds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempAssets;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// The default world plus the standard services, which also put a provider behind `Ads::current()`.
TestWorldOptions withServices() {
    TestWorldOptions o;
    o.standardServices = true;
    return o;
}

// Replaces the current provider and returns a reference for inspection. The reference is taken
// before the move, which leaves the local pointer empty; `Ads` owns the object, so don't use the
// reference after another provider is set.
HouseAds& install(bool onScreen, AdSettings settings = {}) {
    auto provider = std::make_unique<HouseAds>(onScreen, settings);
    HouseAds& ref = *provider;
    Ads::setProvider(std::move(provider));
    return ref;
}

}  // namespace

TEST(Ads, AtMostOneAdvertPerIntervalOfRealTime) {
    TestWorld world(withServices());
    const auto& ads = dynamic_cast<const HouseAds&>(*Ads::current());
    // Called twice on purpose: a repeated start must not upset the counts or log a data error.
    Ads::initialize();
    Ads::initialize();
    int closed = 0;
    // Real seconds at which the game asks, and whether an advert shows.
    const std::pair<double, bool> asks[] = {
        {0.0, true}, {30.0, false}, {89.5, false}, {90.5, true}, {100.0, false}};
    int shown = 0;
    for (auto [at, shows] : asks) {
        // The table holds absolute times, so the world advances by the difference only.
        world.advance(at - world.engine().clock().realTime);
        Ads::showInterstitial([&] { ++closed; });
        shown += shows ? 1 : 0;
        EXPECT_EQ(ads.shownCount(), shown) << "at " << at;
    }
    // Headless: nothing stays on screen and every caller hears back at once.
    EXPECT_EQ(closed, 5);
    EXPECT_FALSE(Ads::isShowing());
    EXPECT_EQ(Log::dataErrorCount(), 0);
}

TEST(Ads, SwitchedOffInTheSettings) {
    TempAssets assets;
    assets.write("ProjectSettings.json", R"({"ads": {"enabled": false, "minSecondsBetween": 5}})");
    TestWorldOptions o = withServices();
    o.assetsRoot = assets.root();
    TestWorld world(o);
    // Read after the world is built, because the world's options point the assets at the temporary
    // folder.
    const AdSettings s = AdSettings::fromProjectSettings();
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.minSecondsBetween, 5.0);
    // Installed as on screen, so that only the `enabled` switch can keep the advert away.
    const HouseAds& ads = install(true, s);
    bool closed = false;
    Ads::showInterstitial([&] { closed = true; });
    // The callback runs even without an advert, so a game waiting for it is not left hanging.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Ads::isShowing());
    EXPECT_EQ(ads.shownCount(), 0);
}

// The order of the steps carries the test: a tap about 1 s in is ignored, a wait of 1.1 s more
// passes the minimum, a frame without a new press changes nothing, and the next tap closes the
// advert.
TEST(Ads, ShowingHoldsGameTimeAndInputUntilAPressAfterTheMinimum) {
    TestWorld world(withServices());
    HouseAds& ads = install(true);
    ScriptedInput* in = ScriptedInput::install();
    // A scale other than 1 shows up an advert that pauses by setting the scale to 0 and putting
    // back 1.
    Time::setTimeScale(0.5f);
    // Held before the advert opens and never released, so it can be seen to vanish while the
    // advert shows and to return afterwards.
    in->press("right");
    world.step(10);
    bool closed = false;
    Ads::showInterstitial([&] { closed = true; });
    ASSERT_TRUE(Ads::isShowing());
    EXPECT_EQ(Input::held("right"), false);

    // The advert is the topmost UI, with the first card of assets/ads/HouseAds.json.
    auto front = UiSystem::elements(UiSystem::Order::FrontToBack);
    ASSERT_FALSE(front.empty());
    // Compares addresses: the frontmost element must belong to the overlay's own hierarchy.
    EXPECT_EQ(&front.front().entity->transform().root(), &ads.overlay()->transform());
    EXPECT_EQ(ads.currentCard()->subject, "Rook");

    const double gameTime = world.engine().clock().gameTime;
    const double realTime = world.engine().clock().realTime;
    world.advance(1.0);
    // Exact equality is meant, since a held clock adds nothing at all.
    EXPECT_EQ(world.engine().clock().gameTime, gameTime);
    EXPECT_GT(world.engine().clock().realTime, realTime + 0.99);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);

    // Too early: a press does nothing yet.
    in->tap("z");
    world.step();
    EXPECT_TRUE(Ads::isShowing());
    EXPECT_FALSE(Input::pressed("z"));
    // Brings the advert's age to a little over 2.1 s, past its minimum.
    world.advance(1.1);
    // Still held from before the advert: not a new press, so it stays.
    world.step();
    EXPECT_TRUE(Ads::isShowing());
    in->tap("z");
    world.step();
    EXPECT_FALSE(Ads::isShowing());
    EXPECT_TRUE(closed);
    // The closing press never reaches the game; the next frame plays on.
    EXPECT_FALSE(Input::pressed("z"));
    world.step();
    EXPECT_GT(world.engine().clock().gameTime, gameTime);
    EXPECT_TRUE(Input::held("right"));
    EXPECT_FALSE(world.engine().clock().gameTimeHeld);
    // The overlay's entity is gone from the scene, not merely hidden.
    EXPECT_EQ(world.scene().findByName("HouseAdvert"), nullptr);
}

// The temporary folder has a scene but no card list, so this also covers the plain advert.
TEST(Ads, ATapClosesItAndASceneLoadDoesNotTakeItDown) {
    TempAssets assets;
    assets.write("scenes/Empty.json", R"({"entities": [{"name": "Floor"}]})");
    TestWorldOptions o = withServices();
    o.assetsRoot = assets.root();
    TestWorld world(o);
    install(true);
    ScriptedInput* in = ScriptedInput::install();
    Ads::showInterstitial();
    world.engine().requestSceneLoad("Empty");
    // One wait does two jobs: the requested scene load takes place under the advert, and the
    // minimum time passes.
    world.advance(2.5);
    EXPECT_TRUE(Ads::isShowing());
    EXPECT_NE(world.scene().findByName("HouseAdvert"), nullptr);
    // The touch going down is enough; no release is needed.
    in->touchDown(0, {10.0f, 10.0f});
    world.step();
    EXPECT_FALSE(Ads::isShowing());
    // A missing card list still shows a plain advert; the data error names the file.
    EXPECT_TRUE(world.log().contains("no asset \"HouseAds\""));
}

// The turn moves on from the card last shown. With A excluded, "a" is passed over for "b", then
// "any" follows; with nothing excluded the turn wraps round to "a"; with both excluded "b" is
// passed over for "any".
TEST(Ads, CardsTakeTurnsPassingOverExcludedSubjectsAndNoneShowsWhenAllAre) {
    TempAssets assets;
    assets.write("ads/Cards.json", R"({"cards": [
        {"subject": "A", "text": "a"}, {"subject": "B", "text": "b"}, {"text": "any"}]})");
    TestWorldOptions o = withServices();
    o.assetsRoot = assets.root();
    TestWorld world(o);
    // No interval and nothing left on screen, so each ask depends on the exclusions alone.
    HouseAds& ads = install(false, AdSettings{.minSecondsBetween = 0.0, .catalog = "Cards"});
    // Returns the text of the card this ask showed. The count is compared because `currentCard()`
    // alone could not tell a new advert from an earlier one.
    const auto shown = [&](std::vector<std::string> excluded) {
        Ads::setExcludedSubjects(std::move(excluded));
        const int before = ads.shownCount();
        Ads::showInterstitial();
        world.step();
        return ads.shownCount() > before ? ads.currentCard()->text : std::string("none");
    };
    EXPECT_EQ(shown({"A"}), "b");
    EXPECT_EQ(shown({"A"}), "any") << "a card about nothing in particular is never passed over";
    EXPECT_EQ(shown({}), "a");
    EXPECT_EQ(shown({"B", "A"}), "any");
    // Only the unexcluded card left: it shows whatever its turn.
    EXPECT_EQ(shown({"A", "B"}), "any");
    assets.write("ads/Two.json",
                 R"({"cards": [{"subject": "A", "text": "a"}, {"subject": "B", "text": "b"}]})");
    // Takes over as the provider, so the checks from here on use `two` and not `ads`.
    HouseAds& two = install(false, AdSettings{.minSecondsBetween = 90.0, .catalog = "Two"});
    Ads::setExcludedSubjects({"A", "B"});
    bool closed = false;
    Ads::showInterstitial([&] { closed = true; });
    EXPECT_TRUE(closed) << "every card excluded: no advert, and the caller hears back at once";
    EXPECT_EQ(two.currentCard(), nullptr);
    Ads::setExcludedSubjects({"A"});
    // Asked at the same moment as the refused one, with a 90 s interval: it can show only if the
    // refusal left the interval unstarted.
    Ads::showInterstitial();
    ASSERT_NE(two.currentCard(), nullptr) << "an advert not shown does not count against the interval";
    EXPECT_EQ(two.currentCard()->text, "b");
}

TEST(Ads, TheShippedCardsShowAPictureAndPlayTheirSound) {
    TestWorld world(withServices());
    HouseAds& ads = install(true);
    Ads::showInterstitial();
    ASSERT_TRUE(Ads::isShowing());
    const AdCard& card = *ads.currentCard();
    EXPECT_FALSE(card.picture.empty());
    EXPECT_FALSE(card.title.empty());
    const auto* source = ads.overlay()->get<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    // Matching the clip by asset name ties the sound to this card, so a clip from another card
    // would fail.
    EXPECT_EQ(source->clip->assetName(), card.sound);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Log::dataErrorCount(), 0);
    EXPECT_FALSE(world.log().contains("no sound"));
}
