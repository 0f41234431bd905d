// The interface's data: the "UI" template and the selection scene load with nothing logged, name every
// screen the game asks for, and draw only pictures and characters that exist; from the selection screen, the
// keyboard picks each fighter in turn and the next level starts with that fighter and its HUD picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/InputManager.h"
#include "game/ui/ButtonFlicker.h"
#include "game/ui/CharSelection.h"
#include "game/ui/GameOverScrn.h"
#include "game/ui/HUDPlayerPortrait.h"
#include "game/ui/UICharSelectionPortrait.h"
#include "game/ui/UIHelpText.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

namespace {
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

/// Every screen the code or the levels show by name.
const char* const kScreens[] = {game::ScreenNames::GameOver,
                                game::ScreenNames::LevelComplete,
                                game::ScreenNames::TouchScreenControls,
                                "CharacterSelection",
                                "StartScreenGame",
                                "StartScreenLevel2"};

// Adds one non-fatal failure for each logged line, so a noisy run lists them all and the test
// carries on. An empty log passes.
void expectNothingLogged(TestWorld& world) {
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
}

/// Every picture an image of `root`'s tree draws, hidden screens included, is a texture that loads.
void expectPicturesExist(const engine::Entity& root) {
    if (const auto* image = root.get<engine::Image>()) {
        // An image can hold a base picture and an override, and both are checked whichever is
        // showing. An empty name is skipped, and so is a built-in one, which is not looked up
        // among the assets.
        for (const std::string& name : {image->sprite, image->overrideSprite}) {
            if (name.empty() || engine::Texture::builtIn(name)) continue;
            EXPECT_NE(engine::Assets::tryLoad<engine::Texture>(name), nullptr)
                << root.name() << " draws a missing picture " << name;
        }
    }
    // Goes down the transform tree without asking whether an entity is active; that is how the
    // screens that start hidden get checked too.
    for (const engine::Transform* child : root.transform().children()) expectPicturesExist(child->entity());
}

/// Steps one frame with `key` down, then one with it up.
void tap(TestWorld& world, engine::ScriptedInput& input, const char* key) {
    // Each state of the key gets a frame of its own. Without the second step, two taps in a row
    // would leave no frame with the key up between them, and could pass for one long press.
    input.press(key);
    world.step();
    input.release(key);
    world.step();
}

TEST(UiData, TheTemplateLoadsQuietlyWithEveryScreenHidden) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    const auto templ = engine::Assets::tryLoad<engine::Template>(game::ResourceNames::UI);
    ASSERT_NE(templ, nullptr);
    engine::Entity* ui = world.scene().spawn(templ.get());
    ASSERT_NE(ui, nullptr);
    // A few frames run first, so that whatever the new components log as they start is there to be
    // caught by the next line.
    world.step(3);
    expectNothingLogged(world);

    auto* manager = ui->get<game::UIManager>();
    ASSERT_NE(manager, nullptr);
    // Fatal, because the next line reads through both pointers.
    ASSERT_TRUE(manager->UI_fader && manager->UI_fader->img);
    EXPECT_FALSE(manager->UI_fader->img->pointerTarget) << "the fader would swallow taps";
    for (const char* name : kScreens) {
        SCOPED_TRACE(name);
        // Counts the matches instead of stopping at the first, so a name listed twice fails the
        // check below just as a missing one does.
        int found = 0;
        for (const game::UI_Screen& s : manager->UIMenus) {
            if (s.UI_Name != name) continue;
            ++found;
            ASSERT_TRUE(s.UI_Gameobject);
            EXPECT_FALSE(s.UI_Gameobject->activeSelf()) << "screens start hidden";
        }
        EXPECT_EQ(found, 1);
    }
    expectPicturesExist(*ui);
}

TEST(UiData, TheEndScreensPlayTheirStingsAsTheyShowAndNotBefore) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    const auto templ = engine::Assets::tryLoad<engine::Template>(game::ResourceNames::UI);
    ASSERT_NE(templ, nullptr);
    engine::Entity* ui = world.scene().spawn(templ.get());
    ASSERT_NE(ui, nullptr);
    auto* manager = ui->get<game::UIManager>();
    ASSERT_NE(manager, nullptr);
    // The hidden screens live through three frames before the loop looks at them, so a sting that
    // started by itself would show as playing.
    world.step(3);
    for (const char* name : {"GameOver", "LevelComplete"}) {
        SCOPED_TRACE(name);
        const auto screen = std::find_if(manager->UIMenus.begin(), manager->UIMenus.end(),
                                         [&](const game::UI_Screen& s) { return s.UI_Name == name; });
        // Has to come before the iterator is used: for a name that is not in the list, find_if
        // returns end(), which must not be dereferenced.
        ASSERT_NE(screen, manager->UIMenus.end());
        auto* sting = screen->UI_Gameobject->get<engine::AudioSource>();
        ASSERT_NE(sting, nullptr);
        ASSERT_TRUE(sting->clip && !sting->clip->samples().empty());
        EXPECT_EQ(sting->outputGroup, "SFX") << "the effects' volume sets it";
        EXPECT_FALSE(sting->loop);
        EXPECT_FALSE(sting->isPlaying()) << "silent while the screen is hidden";
        manager->ShowMenu(name);
        world.step();
        EXPECT_TRUE(sting->isPlaying());
        // Closes this screen and runs a frame before the next name, so LevelComplete is tested
        // with GameOver already gone.
        manager->CloseMenu(name);
        world.step();
    }
    expectNothingLogged(world);
}

TEST(UiData, TheSelectionSceneLoadsQuietlyWithThreeFightersAndTheirPictures) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    ASSERT_TRUE(world.engine().loadSceneNow("CharacterSelection"));
    // Leaves time for the opening fade to finish; further down the fader's image must be disabled.
    world.advance(1.5);
    expectNothingLogged(world);

    auto* selection = world.scene().find<game::CharSelection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->loadLevelOnExit, "Game");
    // Fatal, since the loop and the checks after it index portraits 0 to 2.
    ASSERT_EQ(selection->portraits.size(), 3u);
    const char* const fighters[] = {"Rook", "Vela", "Brick"};
    for (size_t i = 0; i < 3; ++i) {
        const game::UICharSelectionPortrait& p = *selection->portraits[i];
        // Compares the objects, not their contents: it relies on the asset store returning the
        // same template each time a name is loaded.
        EXPECT_EQ(p.PlayerPrefab, engine::Assets::tryLoad<engine::Template>(fighters[i]));
        EXPECT_NE(engine::Assets::tryLoad<engine::Texture>(p.HUDPortrait), nullptr) << p.HUDPortrait;
        EXPECT_TRUE(p.Border);
    }
    // The keyboard starts with the first fighter chosen, so the continue button is up.
    EXPECT_TRUE(selection->portraits[0]->Selected);
    ASSERT_TRUE(selection->ContinueButton);
    EXPECT_TRUE(selection->ContinueButton->activeInHierarchy());
    // The interface's own selection screen is up and the view faded in.
    auto* manager = world.scene().find<game::UIManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->UI_fader->img->enabled());
    // Only entities without a parent are passed on, because expectPicturesExist walks down to the
    // children itself; passing every entity would check the deeper ones again and again.
    for (const auto& e : world.scene().entities())
        if (!e->transform().parent()) expectPicturesExist(*e);
}

/// The screen object the interface shows under `name`, or null.
engine::Entity* screenNamed(engine::Scene& scene, const std::string& name) {
    // Null covers both a scene without an interface and a name that is not listed, so callers
    // assert on the result before using it. The entity is not owned by the caller.
    auto* manager = scene.find<game::UIManager>();
    if (!manager) return nullptr;
    for (const game::UI_Screen& s : manager->UIMenus)
        if (s.UI_Name == name) return s.UI_Gameobject.get();
    return nullptr;
}

/// The chosen fighter is stored, spawned in "Game", and shown on its HUD.
void expectLevelStartsWith(TestWorld& world, const std::string& fighter) {
    // A fatal failure here leaves only this helper, not the test that called it, so the caller's
    // next lines still run.
    ASSERT_EQ(world.engine().activeSceneName(), "Game");
    EXPECT_EQ(game::GlobalPlayerData::Player1Prefab, engine::Assets::tryLoad<engine::Template>(fighter));
    // The picture's name is built from the fighter's: "Vela" gives "HUDVela". The same name must
    // turn up in the stored choice here and on the HUD image at the end.
    EXPECT_EQ(game::GlobalPlayerData::PlayerHUDPortrait, "HUD" + fighter);
    world.advance(0.5);
    const auto players = world.scene().findAllWithTag(game::Tags::Player);
    // Guards the index below, and also shows that a level started by one player has no second
    // fighter.
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->name(), fighter);
    // The level's start screen carries the HUD.
    auto* portrait = world.scene().find<game::HUDPlayerPortrait>();
    ASSERT_TRUE(portrait && portrait->playerPortrait);
    EXPECT_EQ(portrait->playerPortrait->activeSprite(), "HUD" + fighter);
}

TEST(UiData, TheKeyboardPicksEachFighterAndTheLevelStartsWithIt) {
    // The last row goes one press too far: from Rook, right leads to Vela, then Brick, and the
    // third press must stay on Brick instead of wrapping round to Rook.
    const struct {
        const char* fighter;
        /// Right presses from the first portrait.
        int steps;
    } picks[] = {{"Rook", 0}, {"Vela", 1}, {"Brick", 2}, {"Brick", 3}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(std::string(pick.fighter) + " after " + std::to_string(pick.steps) + " steps");
        // A new world for each pick, so the count of steps starts from the first portrait every
        // time.
        TestWorld world{TestWorldOptions{.standardServices = true}};
        engine::ScriptedInput* input = engine::ScriptedInput::install();
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(world.engine().loadSceneNow("CharacterSelection"));
        world.advance(0.5);
        for (int i = 0; i < pick.steps; ++i) tap(world, *input, "right");
        // The punch key both confirms the portrait and leaves the screen; no separate press on the
        // continue button is needed.
        tap(world, *input, "z");
        world.advance(1.0);
        expectLevelStartsWith(world, pick.fighter);
        expectNothingLogged(world);
    }
}

TEST(UiData, APointerPicksAPortraitAndTheContinueButtonStartsTheLevel) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::ScriptedInput* input = engine::ScriptedInput::install();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(world.engine().loadSceneNow("CharacterSelection"));
    world.advance(1.5);
    // Screen pixels, y up, on the headless 1280x720 screen: the third card, then the button under the cards.
    const auto click = [&](engine::Vec2 at) {
        // The pointer arrives a frame before the button goes down, so the interface has already
        // seen it over its target. A click therefore takes three frames: one to move and two for
        // the tap.
        input->setPointer(at);
        world.step();
        tap(world, *input, "mouse 0");
    };
    // The cards are 330 pixels apart: the middle one is at 640, half of 1280, where the touch test
    // below taps, and 640 + 330 = 970.
    click({970.0f, 240.0f});
    auto* selection = world.scene().find<game::CharSelection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->portraits[2]->Selected);
    // Unlike the punch key, a click on a card only selects it; the scene changes with the second
    // click, on the button.
    EXPECT_EQ(world.engine().activeSceneName(), "CharacterSelection");
    click({640.0f, 83.0f});
    world.advance(1.0);
    expectLevelStartsWith(world, "Brick");
}

TEST(UiData, OnATouchScreenTheCardsAreTappedWithNoControlsOverThem) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::ScriptedInput* input = engine::ScriptedInput::install();
    ASSERT_NE(input, nullptr);
    // Set before the scene loads, so the interface starts up already knowing it is on a touch
    // screen.
    input->setTouchScreen(true);
    ASSERT_TRUE(world.engine().loadSceneNow("CharacterSelection"));
    world.advance(1.5);
    engine::Entity* controls = screenNamed(world.scene(), game::ScreenNames::TouchScreenControls);
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(controls->activeSelf());
    // The middle card.
    input->touchDown(1, {640.0f, 240.0f});
    // A frame must run with the finger down; otherwise the touch would begin and end between two
    // frames.
    world.step();
    input->touchUp(1);
    world.step(2);
    auto* selection = world.scene().find<game::CharSelection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->portraits[1]->Selected);
    EXPECT_FALSE(controls->activeSelf());
    expectNothingLogged(world);
}

/// Actions the input manager publishes.
struct ActionLog {
    std::vector<game::INPUTACTION> actions;
    void onAction(game::INPUTACTION a) { actions.push_back(a); }
};

TEST(UiData, OnATouchScreenTheLevelShowsTheControlsOverTheHudAndTheyDriveTheInput) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::ScriptedInput* input = engine::ScriptedInput::install();
    ASSERT_NE(input, nullptr);
    input->setTouchScreen(true);
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(1.0);
    engine::Entity* controls = screenNamed(world.scene(), game::ScreenNames::TouchScreenControls);
    engine::Entity* start = screenNamed(world.scene(), "StartScreenGame");
    ASSERT_TRUE(controls && start);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(start->activeSelf());
    EXPECT_EQ(start->findInChildren<game::UIHelpText>(), nullptr) << "the help panel goes at once on touch";

    ActionLog log;
    // `log` is declared before `sub` and so destroyed after it: the object the subscription points
    // to is there for as long as the handle is.
    const auto sub = game::InputManager::onCombatInputEvent.subscribe(&log, &ActionLog::onAction);
    // Screen pixels, y up: the PUNCH button, bottom right.
    input->touchDown(1, {1030.0f, 96.0f});
    world.step();
    input->touchUp(1);
    world.step();
    // Looks for PUNCH anywhere in the log, so other actions published in those frames do no harm.
    EXPECT_NE(std::find(log.actions.begin(), log.actions.end(), game::INPUTACTION::PUNCH), log.actions.end());
    // The stick, bottom left, pushed to the right.
    auto* manager = world.scene().find<game::InputManager>();
    ASSERT_NE(manager, nullptr);
    input->touchDown(2, {160.0f, 150.0f});
    // The finger rests for one frame before it moves, so the stick can take hold of it where it
    // landed. The move is then 280 - 160 = 120 pixels right and none up, which must read as a full
    // push, (1, 0).
    world.step();
    input->touchMove(2, {280.0f, 150.0f});
    world.step();
    EXPECT_NEAR(manager->dir.x, 1.0f, 1e-3f);
    EXPECT_NEAR(manager->dir.y, 0.0f, 1e-3f);
    input->touchUp(2);
    world.step(2);
}

TEST(UiData, TheGameOverScreenRestartsTheLevelOnAPunch) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::ScriptedInput* input = engine::ScriptedInput::install();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.advance(1.0);
    auto* ui = world.scene().find<game::UIManager>();
    ASSERT_NE(ui, nullptr);
    // Shows the screen directly, so the test needs no lost fight to reach it.
    ui->ShowMenu(game::ScreenNames::GameOver);
    world.step();
    engine::Entity* over = screenNamed(world.scene(), game::ScreenNames::GameOver);
    ASSERT_TRUE(over && over->activeSelf());
    auto* screen = over->get<game::GameOverScrn>();
    ASSERT_TRUE(screen && screen->text && screen->fader);
    ASSERT_NE(over->findInChildren<game::ButtonFlicker>(), nullptr);
    world.advance(0.2);
    // The pulse runs between red and yellow.
    const engine::Color c = screen->text->color;
    // Red and yellow differ only in green, so high red and low blue hold at any moment of the
    // pulse; green is left unchecked because it depends on the time.
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.b, 0.3f);

    tap(world, *input, "z");
    // Checked straight after the tap, before the wait below gives the restart time to load the
    // level.
    EXPECT_TRUE(screen->restartInProgress);
    world.advance(1.5);
    EXPECT_EQ(world.engine().activeSceneName(), "Game");
    // `over` was found before the reload, so this relies on the interface living through the scene
    // change.
    EXPECT_FALSE(over->activeSelf()) << "the reloaded level's start screen hides it";
    EXPECT_TRUE(screenNamed(world.scene(), "StartScreenGame")->activeSelf());
    EXPECT_EQ(world.scene().findAllWithTag(game::Tags::Player).size(), 1u);
}

/// The characters the renderer bakes: printable ASCII, Latin-1 and general punctuation (others draw as '?').
bool drawable(uint32_t c) {
    // The upper bounds are exclusive: 127 and the control codes 128 to 159 are out, and so is a
    // tab. A long dash, U+2014, passes; the euro sign, U+20AC, does not.
    return c == '\n' || (c >= 32 && c < 127) || (c >= 160 && c < 256) || (c >= 0x2010 && c < 0x2028);
}

/// The code points of UTF-8 text (well formed: it came through the JSON parser).
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> out;
    // The header has no increment: `i` moves on at the bottom by the whole length of the character
    // just read.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte alone tells the length. A continuation byte in this place would be taken
        // for the start of a pair, which is why the text must be well formed.
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // The mask drops the length marker and keeps the value bits: 0x1f for two bytes, 0x0f for
        // three, 0x07 for four.
        uint32_t c = length == 1 ? lead : lead & (0x7fu >> length);
        // Each further byte adds six bits: c3 a9 gives 3, then 3 * 64 + 0x29 = 0xe9, an e with an
        // acute accent. The size test keeps a sequence cut short from reading past the end.
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
        out.push_back(c);
        i += length;
    }
    return out;
}

// Every string of the interface's files, texts and hints alike, is one the font can draw.
TEST(UiData, EveryLineOfTheInterfaceIsInTheFont) {
    for (const char* file :
         {"Resources/UI.json", "Resources/PauseMenu.json", "scenes/CharacterSelection.json"}) {
        std::ifstream in(std::string(KNOCKABOUT_ASSETS_DIR) + "/" + file);
        // The last argument turns exceptions off, so a file that is missing or malformed gives a
        // discarded value, and the next line fails with the file's name.
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(data.is_discarded()) << file;
        // A std::function and not auto, because the lambda calls itself through the captured
        // `walk`.
        const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_string()) {
                for (const uint32_t c : codePoints(j.get<std::string>()))
                    EXPECT_TRUE(drawable(c))
                        << file << ": U+" << std::hex << c << " in \"" << j.get<std::string>() << "\"";
            }
            // Arrays and objects are both walked. Looping over an object gives its values and not
            // its keys, so key names are not checked.
            if (j.is_structured())
                for (const auto& item : j) walk(item);
        };
        walk(data);
    }
}

}  // namespace
