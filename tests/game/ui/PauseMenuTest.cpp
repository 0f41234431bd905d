// Pause menu: the front door adds it to a level; Escape or start stops game time and gives back the time
// scale it found; keyboard, joypad and clicks drive the rows; the music ducks while it shows; the fighter
// hears no key meanwhile.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CamShake.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/input/InputManager.h"
#include "game/input/KeyBindings.h"
#include "game/ui/ControlsPage.h"
#include "game/ui/PauseMenu.h"
#include "support/TestWorld.h"

using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {

// These tests run the project's real menu template and settings inside a tiny level written to
// temporary assets. They press keys, push the stick, click buttons by name or touch the screen,
// then check the menu's state together with what it governs: the time scale, audio group volumes,
// shake strength, key bindings and active scene. Input is read per frame, so a press is followed
// by a step, while a button click acts at once. The menu belongs to its level, and a scene load
// replaces it.
std::string projectFile(const std::string& relative) {
    std::ifstream in(std::string(KNOCKABOUT_ASSETS_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The project's own menu template and layers; a level of nothing but its bootstrap.
        assets.write("ProjectSettings.json", projectFile("ProjectSettings.json"));
        // The files must exist before the world is built and the level is loaded, because the menu
        // is made from this template.
        assets.write("Resources/PauseMenu.json", projectFile("Resources/PauseMenu.json"));
        // The level needs an InputManager, which the menu switches off, and an AudioSource, whose
        // group it ducks; playMusic is off so the level starts no track of its own.
        assets.write("scenes/Level.json",
                     R"({"entities": [{"name": "Level", "components": [{"type": "LevelInit",
            "playMusic": false}]}, {"name": "Input", "components": [{"type": "InputManager"}]},
            {"name": "Music", "components": [{"type": "AudioSource"}]}]})");
        assets.write("scenes/CharacterSelection.json", R"({"entities": [{"name": "Selection"}]})");
        world = std::make_unique<TestWorld>(
            testing_support::TestWorldOptions{.assetsRoot = assets.root(), .standardServices = true});
        input = engine::ScriptedInput::install();
        ASSERT_TRUE(world->engine().loadSceneNow("Level"));
        // The menu is not in the scene file. It is added as the level starts, so the lookup comes
        // after a frame.
        world->step();
        menu = world->scene().find<game::PauseMenu>();
        ASSERT_NE(menu, nullptr) << "the front door adds the menu to a level";
    }
    void press(const std::string& key) {
        input->tap(key);
        world->step();
    }
    // Looked up on each call, because a reload replaces the manager and a stored pointer would
    // dangle.
    [[nodiscard]] game::InputManager* manager() const { return world->scene().find<game::InputManager>(); }
    // Gives null both when the name is missing and when the entity has no Button. The tests click
    // the result without checking it, so a name must match the template.
    [[nodiscard]] engine::Button* button(const std::string& name) const {
        engine::Entity* e = world->scene().findByName(name);
        return e ? e->get<engine::Button>() : nullptr;
    }

    // Outlives world, being declared first and so destroyed last; the engine may still use these
    // files until it goes.
    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    engine::ScriptedInput* input = nullptr;
    // Owned by the level, so it dangles after a scene load and must be looked up again before
    // further use.
    game::PauseMenu* menu = nullptr;
};

TEST_F(PauseMenu, EscapeStopsGameTimeAndGivesBackTheScaleItFound) {
    // A scale other than 1 tells giving back the old value apart from simply setting it to 1.
    engine::Time::setTimeScale(0.5f);
    ASSERT_FALSE(menu->panel->activeSelf());
    press("escape");
    EXPECT_TRUE(menu->paused);
    EXPECT_TRUE(menu->panel->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(manager()->enabled()) << "no key reaches the fighter while paused";
    const double frozen = engine::Time::time();
    world->advance(1.0);
    EXPECT_DOUBLE_EQ(engine::Time::time(), frozen);

    press("escape");
    EXPECT_FALSE(menu->paused);
    EXPECT_FALSE(menu->panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The manager comes back one frame after the menu closes; otherwise the key that resumed the
    // game could also reach the fighter.
    world->step();
    EXPECT_TRUE(manager()->enabled()) << "input comes back once the resuming press has passed";
    world->advance(1.0);
    EXPECT_GT(engine::Time::time(), frozen);
}

// The interface under the menu (banner, HUD, help panel) stops drawing while it shows, and comes back as it
// was: a canvas that was off stays off, one above the menu is left alone, and a scene load while paused
// gives the kept interface back.
TEST_F(PauseMenu, TheInterfaceUnderTheMenuHidesWhileItShows) {
    // The canvases are kept across scenes because the end of the test reloads the level, and
    // returned as Refs so that their survival can itself be checked.
    const auto canvas = [this](const char* name, int sortOrder, bool enabled) {
        engine::Entity& e = world->entity(name);
        world->scene().keepAcrossScenes(e);
        auto& c = e.add<engine::Canvas>();
        c.sortOrder = sortOrder;
        c.setEnabled(enabled);
        return engine::Ref<engine::Canvas>(&c);
    };
    const auto hud = canvas("Interface", 10, true);
    const auto off = canvas("SwitchedOff", 10, false);
    // 10 lies under the menu and 30 above it; the menu hides by sort order, so its own canvas
    // stays on as well.
    const auto above = canvas("Above", 30, true);
    world->step();
    press("escape");
    EXPECT_FALSE(hud->enabled());
    EXPECT_TRUE(above->enabled());
    EXPECT_TRUE(world->scene().find<game::PauseMenu>()->entity().get<engine::Canvas>()->enabled());
    press("escape");
    EXPECT_TRUE(hud->enabled());
    EXPECT_FALSE(off->enabled());
    EXPECT_TRUE(above->enabled());

    press("escape");
    ASSERT_FALSE(hud->enabled());
    // The level goes while paused, so no resume ever runs. The menu has to switch the kept
    // canvases back on as it is removed, or the interface would stay dark.
    world->engine().requestSceneLoad("Level");
    world->step(2);
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->enabled()) << "the menu went with its level";
}

TEST_F(PauseMenu, JoypadStartPausesAndBResumes) {
    press("joystick button 7");
    EXPECT_TRUE(menu->paused);
    press("joystick button 1");
    EXPECT_FALSE(menu->paused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenu, RowsByKeyboardStickAndClick) {
    press("escape");
    press("down");
    EXPECT_EQ(menu->selected, game::PauseMenu::RESTART);
    EXPECT_EQ(menu->rows[1]->color, menu->selectedColor);
    EXPECT_EQ(menu->rows[0]->color, menu->rowColor);
    // From RESTART the first press returns to the top row and the second wraps to CONTROLS at the
    // bottom.
    press("up");
    press("up");
    EXPECT_EQ(menu->selected, game::PauseMenu::CONTROLS) << "the highlight wraps";
    press("up");
    // A stick push moves once, however long it is held.
    input->setStick({0.0f, 1.0f});
    // Held for five frames, the stick moves the highlight once, from SHAKE to EFFECTS. It has to
    // return to the centre before another push counts.
    world->step(5);
    input->setStick({0.0f, 0.0f});
    world->step();
    EXPECT_EQ(menu->selected, game::PauseMenu::EFFECTS);
    press("joystick button 11");
    EXPECT_EQ(menu->selected, game::PauseMenu::MUSIC) << "a d-pad tap within one frame";
    // The highlight is on MUSIC, so a click acts on its own row, whatever row is selected.
    button("Resume")->click();
    EXPECT_FALSE(menu->paused);
}

TEST_F(PauseMenu, VolumesAndTheDuck) {
    press("escape");
    auto* music = world->scene().findByName("Music")->get<engine::AudioSource>();
    EXPECT_EQ(music->outputGroup, "Music") << "the music is routed through the group the slider sets";
    // The music volume is still 1, so the ducked group volume equals the factor itself.
    EXPECT_FLOAT_EQ(engine::Audio::groupVolume("Music"), menu->duckFactor);
    // Three downs reach the music row. Right leaves the volume at 1.0, then two lefts of 0.1 bring
    // it to 0.8.
    for (const char* key : {"down", "down", "down", "right", "left", "left"}) press(key);
    EXPECT_FLOAT_EQ(game::PauseMenu::musicVolume, 0.8f) << "a volume stops at full";
    EXPECT_FLOAT_EQ(menu->musicSlider->value, 0.8f);
    button("EffectsDown")->click();
    EXPECT_FLOAT_EQ(game::PauseMenu::effectsVolume, 0.9f);
    // Checked while the menu shows: the effects group has the slider's plain value, so the duck
    // touches the music alone.
    EXPECT_FLOAT_EQ(engine::Audio::groupVolume("SFX"), 0.9f);
    press("return");
    EXPECT_TRUE(menu->paused) << "confirming a volume row does not resume";
    press("escape");
    // Back to the volume chosen in the menu, not to the 1.0 in force when it opened.
    EXPECT_FLOAT_EQ(engine::Audio::groupVolume("Music"), 0.8f) << "the duck ends with the menu";
}

TEST_F(PauseMenu, TheScreenShakeRowStepsFullReducedOffAndTurnsTheShakeDown) {
    press("escape");
    EXPECT_EQ(menu->shakeValue->text, "FULL");
    press("up");
    press("up");
    ASSERT_EQ(menu->selected, game::PauseMenu::SHAKE);
    struct Step {
        const char* key;
        const char* shown;
        float strength;
    };
    // Right and Return step forward through FULL, REDUCED and OFF and wrap to FULL; left goes
    // back, so from FULL it wraps to OFF.
    for (const Step& s : {Step{"right", "REDUCED", 0.4f}, Step{"return", "OFF", 0.0f},
                          Step{"right", "FULL", 1.0f}, Step{"left", "OFF", 0.0f}}) {
        SCOPED_TRACE(s.key);
        press(s.key);
        EXPECT_EQ(menu->shakeValue->text, s.shown);
        EXPECT_FLOAT_EQ(game::CamShake::strength, s.strength);
    }
    EXPECT_TRUE(menu->paused) << "the row changes the setting, it does not resume";
    button("ScreenShake")->click();
    EXPECT_EQ(menu->shakeValue->text, "FULL") << "a click steps it too";
}

TEST_F(PauseMenu, RestartReloadsTheLevelAndQuitGoesToSelection) {
    const engine::Ref<engine::Entity> level(world->scene().findByName("Level"));
    press("escape");
    press("down");
    press("return");
    // The confirmed row has only asked for the load; the scene is exchanged as frames run.
    world->step();
    EXPECT_FALSE(level) << "the level was loaded again";
    EXPECT_EQ(world->engine().activeSceneName(), "Level");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The old menu was destroyed with its level, so the pointer is renewed before it is read.
    menu = world->scene().find<game::PauseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->paused);

    press("escape");
    button("Quit")->click();
    world->step();
    EXPECT_EQ(world->engine().activeSceneName(), "CharacterSelection");
    EXPECT_EQ(world->scene().find<game::PauseMenu>(), nullptr) << "nothing to pause on the selection screen";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenu, ThePauseButtonShowsOnTouchScreensOnly) {
    EXPECT_FALSE(menu->pauseButton->activeSelf());
    input->setTouchScreen(true);
    // The button follows the touch setting frame by frame rather than at the call, so frames must
    // pass before it shows.
    world->step(2);
    EXPECT_TRUE(menu->pauseButton->activeSelf());
    button("PauseButton")->click();
    EXPECT_TRUE(menu->paused);
    world->step();
    EXPECT_FALSE(menu->pauseButton->activeSelf()) << "hidden while the menu shows";
}

// The line under the rows names the controls of the device last used, in a level with the device switch.
TEST_F(PauseMenu, TheHintNamesTheControlsOfTheDeviceInUse) {
    // SetUp's level has no device switch, so it is added here and given a frame before the menu
    // opens.
    world->scene().findByName("Input")->add<game::InputDeviceSwitch>();
    world->step();
    ASSERT_TRUE(menu->hint);
    press("escape");
    EXPECT_EQ(menu->hint->text, menu->keyboardHint);
    input->setStick({0.0f, -1.0f});
    world->step();
    // Letting the stick go is not a change of device: the joypad line stays until a key or a touch
    // arrives.
    input->setStick({0.0f, 0.0f});
    world->step();
    EXPECT_EQ(menu->hint->text, menu->joypadHint);
    press("down");
    EXPECT_EQ(menu->hint->text, menu->keyboardHint);
    input->setTouchScreen(true).touchDown(1, {5.0f, 5.0f});
    world->step();
    input->touchUp(1);
    world->step();
    EXPECT_EQ(menu->hint->text, menu->touchHint);
    // Guards the comparisons above, which would also pass if the template left the lines blank.
    for (const std::string* line : {&menu->keyboardHint, &menu->joypadHint, &menu->touchHint})
        EXPECT_FALSE(line->empty());
}

// The controls page by keyboard: a cell takes the next key, a key held elsewhere is refused and the cell
// keeps waiting, Escape cancels, then goes back to the menu, then resumes.
TEST_F(PauseMenu, TheControlsPageSetsAKeyByKeyboard) {
    using game::KeyBindings::layout;
    game::ControlsPage* page = menu->controls.get();
    ASSERT_NE(page, nullptr);
    press("escape");
    press("up");
    ASSERT_EQ(menu->selected, game::PauseMenu::CONTROLS);
    press("return");
    ASSERT_TRUE(page->showing());
    EXPECT_FALSE(menu->panel->activeSelf()) << "the page stands in the rows' place";
    // The texts run row by row with two players to a row, so the index is row * 2 + column: 0 is
    // player one's left and 1 is player two's.
    EXPECT_EQ(page->keyTexts[0]->text, "LEFT");
    EXPECT_EQ(page->keyTexts[1]->text, "A");
    // One step right selects player two, and four down go from row 0 to row 4, Punch; its cell is
    // 4 * 2 + 1 = 9.
    for (const char* key : {"right", "down", "down", "down", "down"}) press(key);
    ASSERT_EQ(page->row, static_cast<int>(game::KeyAction::Punch));
    ASSERT_EQ(page->column, 1);
    EXPECT_EQ(page->cells[9]->color, page->selectedColor);
    press("return");
    EXPECT_TRUE(page->waiting);
    EXPECT_EQ(page->cells[9]->color, page->waitingColor);
    // While a cell waits, the next key is taken as its new binding instead of moving about the
    // page.
    press("q");
    EXPECT_FALSE(page->waiting);
    EXPECT_EQ(layout(1).punch, engine::Key::Q);
    EXPECT_EQ(layout(0).punch, engine::Key::Z);
    EXPECT_EQ(page->keyTexts[9]->text, "Q");
    EXPECT_EQ(page->message->text, "PLAYER TWO'S PUNCH: Q");

    press("return");
    press("x");
    EXPECT_TRUE(page->waiting) << "a taken key leaves the cell waiting for another";
    // rfind from position 0 is a test for a prefix, so the rest of the message can be reworded
    // freely.
    EXPECT_EQ(page->message->text.rfind("X IS PLAYER ONE'S KICK", 0), 0u) << page->message->text;
    EXPECT_EQ(layout(1).punch, engine::Key::Q);
    // Escape undoes one layer at a time: first the waiting cell, then the page, then the pause.
    press("escape");
    EXPECT_FALSE(page->waiting);
    EXPECT_TRUE(page->showing()) << "Escape cancels the key first";
    press("escape");
    EXPECT_FALSE(page->showing());
    EXPECT_TRUE(menu->panel->activeSelf());
    EXPECT_TRUE(menu->paused) << "back goes to the menu, not the game";
    press("escape");
    EXPECT_FALSE(menu->paused);
}

// By joypad and by touch: the page's rows reset the keys and go back; start resumes from the page.
TEST_F(PauseMenu, TheControlsPageByJoypadAndTouch) {
    game::ControlsPage* page = menu->controls.get();
    ASSERT_NE(page, nullptr);
    // Bound before the page opens, so the cell must show the key in force and the later reset has
    // something to undo.
    ASSERT_EQ(game::KeyBindings::bind(0, game::KeyAction::Jump, engine::Key::J),
              game::KeyBindings::BindResult::Bound);
    press("joystick button 7");
    // One push up from the top row wraps to CONTROLS, and the centred frame after it readies the
    // stick for the next push.
    input->setStick({0.0f, 1.0f});
    world->step();
    input->setStick({0.0f, 0.0f});
    world->step();
    press("joystick button 0");
    ASSERT_TRUE(page->showing());
    // Jump is row 7, so player one's cell is 7 * 2 + 0 = 14.
    EXPECT_EQ(page->keyTexts[14]->text, "J");
    // A held stick moves one row, so each row needs a push and a release; kResetRow rounds lead
    // from row 0 to the reset row.
    for (int i = 0; i < game::ControlsPage::kResetRow; ++i) {
        input->setStick({0.0f, -1.0f});
        world->step();
        input->setStick({0.0f, 0.0f});
        world->step();
    }
    ASSERT_EQ(page->row, game::ControlsPage::kResetRow);
    EXPECT_EQ(page->resetRow->color, page->selectedColor);
    press("joystick button 0");
    EXPECT_EQ(game::KeyBindings::layout(0).jump, engine::Key::Space);
    EXPECT_EQ(page->keyTexts[14]->text, "SPACE");
    press("joystick button 1");
    EXPECT_FALSE(page->showing());
    EXPECT_TRUE(menu->paused);

    // Touch: the menu's row opens the page, its rows' buttons do the rest.
    input->setTouchScreen(true);
    button("Controls")->click();
    ASSERT_TRUE(page->showing());
    // Player two's key this time, so between them the two resets cover both layouts; R is that
    // player's default jump.
    ASSERT_EQ(game::KeyBindings::bind(1, game::KeyAction::Jump, engine::Key::J),
              game::KeyBindings::BindResult::Bound);
    button("ResetControls")->click();
    EXPECT_EQ(game::KeyBindings::layout(1).jump, engine::Key::R);
    button("BackControls")->click();
    EXPECT_FALSE(page->showing());
    EXPECT_TRUE(menu->panel->activeSelf());

    button("Controls")->click();
    // Unlike B, start skips the step back to the rows: page, panel and pause all end with one
    // press.
    press("joystick button 7");
    EXPECT_FALSE(menu->paused) << "start resumes from the page";
    EXPECT_FALSE(page->showing());
    EXPECT_FALSE(menu->panel->activeSelf());
}

}  // namespace
