// House adverts in play: they come only at a break the player chose (the retry press, leaving the
// level-complete screen), never over the fight, the game-over prompt or the level's end, and never for
// the fighter in play or the stage being played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/ads/Ads.h"
#include "engine/ads/HouseAds.h"
#include "engine/input/ScriptedInput.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"
#include "game/core/DamageObject.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/LevelInit.h"
#include "game/player/PlayerCombat.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"
#include "support/WaveShortcut.h"

namespace {

// Plays the real game headless with scripted key presses and checks when house adverts appear and
// what they are about. Each test picks a fighter, loads a level, drives it to a break and steps
// frame by frame to prove that nothing shows early. It then presses the key that ends the break,
// inspects the card, closes it and checks that the scene change waited for the closing.
std::string lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower has undefined behaviour for negative
    // values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Holds the world, the scripted input and the advert provider for one test. The world is built
// with its game option off, since SetUp installs the services and starts the game itself.
class AdvertBreak : public ::testing::Test {
protected:
    void SetUp() override {
        engine::installStandardServices(world.engine(), {.headless = true});
        world.engine().startGame(std::make_unique<game::KnockaboutGame>());
        input = engine::ScriptedInput::install();
        ASSERT_NE(input, nullptr);
        // On screen, as in a window, with a short minimum so the test can close it.
        auto ads = std::make_unique<engine::HouseAds>(true, engine::AdSettings{.minSecondsShown = 0.5});
        // The raw pointer is taken before ownership moves to engine::Ads; it lets the tests read
        // the current card and is usable only while that provider stays installed.
        houseAds = ads.get();
        engine::Ads::setProvider(std::move(ads));
    }

    // Call this before loading the level, so that the chosen fighter is already stored when the
    // scene starts.
    void play(const char* fighter) {
        game::GlobalPlayerData::Player1Prefab = engine::Assets::load<engine::Template>(fighter);
    }

    // A screen counts as showing only if its parents are active too; without a UIManager in the
    // scene the answer is false.
    bool showing(const std::string& name) {
        const auto* ui = world.scene().find<game::UIManager>();
        if (!ui) return false;
        for (const game::UI_Screen& s : ui->UIMenus)
            if (s.UI_Name == name && s.UI_Gameobject && s.UI_Gameobject->activeInHierarchy()) return true;
        return false;
    }

    /// Runs `seconds`, failing at the first frame an advert shows.
    void runWithoutAdvert(double seconds, const char* during) {
        // The check follows every single step, so an advert that opens and closes within the
        // interval is still caught. A failed ASSERT returns from this helper only, so a caller
        // that must stop has to test HasFatalFailure itself.
        for (double t = 0.0; t < seconds; t += world.frameSeconds()) {
            world.step();
            ASSERT_FALSE(engine::Ads::isShowing()) << "an advert " << during;
        }
    }

    /// The advert on screen is for neither the fighter nor the stage.
    void expectAdvertForSomethingElse(const std::string& fighter, const std::string& stage) {
        // Guards the dereference of currentCard() below by leaving when no advert is on screen.
        ASSERT_TRUE(engine::Ads::isShowing());
        const engine::AdCard& card = *houseAds->currentCard();
        EXPECT_NE(card.subject, fighter);
        EXPECT_NE(card.subject, stage);
        // Title and text are searched together and in lower case, so a card saying "VELA" also
        // fails for the fighter "Vela".
        EXPECT_EQ(lower(card.title + " " + card.text).find(lower(fighter)), std::string::npos)
            << "\"" << card.title << " " << card.text << "\" shown to " << fighter;
    }

    void closeAdvert() {
        // Waits 0.6 s, just past the 0.5 s minimum set in SetUp, before the key press that closes
        // the advert.
        world.advance(0.6);
        input->tap("return");
        world.step();
        EXPECT_FALSE(engine::Ads::isShowing());
    }

    engine::Entity* player() { return world.scene().findWithTag(game::Tags::Player); }
    game::DamageObjectPtr lethalBlow() { return std::make_shared<game::DamageObject>(1000, player()); }

    testing_support::TestWorld world{testing_support::TestWorldOptions{.game = false}};
    engine::ScriptedInput* input = nullptr;
    engine::HouseAds* houseAds = nullptr;
};

TEST_F(AdvertBreak, ARetryShowsOneForAnotherFighterAfterThePressAndBeforeTheRestart) {
    play("Vela");
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(1.0);
    ASSERT_NE(player(), nullptr);
    player()->get<game::PlayerCombat>()->Hit(lethalBlow());
    // Ends as soon as the game-over screen shows, or after 10 s of game time; the assertion after
    // the loop tells the two apart.
    for (double t = 0.0; t < 10.0 && !showing(game::ScreenNames::GameOver); t += world.frameSeconds()) {
        world.step();
        ASSERT_FALSE(engine::Ads::isShowing()) << "an advert before the game-over screen";
    }
    ASSERT_TRUE(showing(game::ScreenNames::GameOver));
    runWithoutAdvert(3.0, "between \"press punch to retry\" and the press");

    // The reference becomes false once its object is destroyed, so it shows whether the old level
    // is still loaded: true while the advert is up, false after the restart.
    const engine::Ref<game::LevelInit> before(world.scene().find<game::LevelInit>());
    input->tap("z");
    world.advance(1.2);
    expectAdvertForSomethingElse("Vela", "Game");
    EXPECT_TRUE(before) << "the restart waits for the advert";
    closeAdvert();
    world.step(2);
    EXPECT_FALSE(before) << "and follows it";
}

TEST_F(AdvertBreak, TheLevelCompleteScreenShowsOneOnlyWhenThePlayerMovesOnThenTheSelection) {
    play("Brick");
    ASSERT_TRUE(world.engine().loadSceneNow("Level2"));
    world.advance(1.0);
    ASSERT_NE(player(), nullptr);
    // Each pass wins the current fight and then runs 0.5 s, matching the step of t, so at most 240
    // passes are made before the test gives up.
    for (double t = 0.0; t < 120.0 && !showing(game::ScreenNames::LevelComplete); t += 0.5) {
        testing_support::winTheFightSoFar(world.scene());
        runWithoutAdvert(0.5, "over the fight or its end");
        // Leaves the test if an advert appeared inside the helper; otherwise the loop would carry
        // on after the failure.
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(showing(game::ScreenNames::LevelComplete));
    runWithoutAdvert(4.0, "over the level-complete screen before the player moves on");

    input->tap("z");
    world.advance(1.0);
    expectAdvertForSomethingElse("Brick", "Level2");
    // The scene name is checked on both sides of the closing: still Level2 with the advert up,
    // CharacterSelection two steps after it is gone.
    EXPECT_EQ(world.engine().activeSceneName(), "Level2") << "the selection waits for the advert";
    closeAdvert();
    world.step(2);
    EXPECT_EQ(world.engine().activeSceneName(), "CharacterSelection");
}

}  // namespace
