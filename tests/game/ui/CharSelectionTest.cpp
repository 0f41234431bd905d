// Character selection: stepping without wrap-around and one step per push, confirming (also without a
// choice), the choice reaching the next level's spawn point and HUD, one load for two confirmations, and
// a confirmed choice that nothing changes until the screen shows again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/INPUTACTION.h"
#include "game/input/InputManager.h"
#include "game/ui/CharSelection.h"
#include "game/ui/UICharSelectionPortrait.h"
#include "support/TestWorld.h"

using game::GlobalPlayerData;
using game::InputManager;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {

/// One portrait: its frame is its own image.
std::string portrait(const char* id, const char* prefab, const char* picture) {
    // The id serves as the name, as the entity's id and as the target of the Border reference, so
    // it must be unique within the template. The prefab is given without its "@", which is added
    // here.
    return std::string(R"({"name": ")") + id + R"(", "id": ")" + id +
           R"(", "components": [{"type": "Image"}, {"type": "UICharSelectionPortrait",
             "Border": {"ref": "#)" +
           id + R"(", "component": "Image"}, "BorderColorDefault": "#808080ff",
             "BorderColorOver": "#ffff00ff", "BorderColorHighlight": "#ff0000ff",
             "PlayerPrefab": "@)" +
           prefab + R"(", "HUDPortrait": ")" + picture + R"("}]})";
}

// The selection screen sits in the interface root, which survives scene loads.
std::string uiTemplate() {
    // The order of the portraits fixes the indices the tests use: 0 is Hero, 1 is Brute and 2 is
    // Ninja. The fader starts inactive.
    return R"({"name": "UI", "components": [{"type": "UIManager", "UI_fader": {"ref": "#fader", "component": "UIFader"}}],
      "children": [
        {"name": "Fader", "id": "fader", "active": false, "components": [
            {"type": "Image", "color": "#000000ff"}, {"type": "UIFader", "img": {"ref": "#fader", "component": "Image"}}]},
        {"name": "Selection", "components": [{"type": "CharSelection", "ContinueButton": "#continue"}],
         "children": [{"name": "Continue", "id": "continue"}, )" +
           portrait("a", "Hero", "HeroFace") + ", " + portrait("b", "Brute", "BruteFace") + ", " +
           portrait("c", "Ninja", "NinjaFace") + "]}]}";
}

// Writes three small character prefabs and a Game scene into temporary assets, starts a world on
// them and spawns the selection screen. Tests choose by clicking a portrait or publishing a
// movement push, confirm by key, combat event or the continue button, then let time run and look
// at the loaded scene. Pushes and combat events go through static functions of InputManager, so a
// manager is spawned only where real keys or buttons must become input. The choice travels to the
// level through the static GlobalPlayerData.
class CharSelection : public ::testing::Test {
protected:
    void SetUp() override {
        // The tag is what player() searches for once a level has spawned one of these.
        for (const char* name : {"Hero", "Brute", "Ninja"})
            assets.write(std::string("Resources/") + name + ".json",
                         std::string(R"({"name": ")") + name + R"(", "tag": "Player"})");
        // The spawn point's own default is Ninja, so a Hero or Brute in the level proves that the
        // stored choice was used. The HUD image likewise starts with a sprite of its own.
        assets.write("scenes/Game.json", R"({"entities": [
            {"name": "Spawn", "components": [{"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "@Ninja"}]},
            {"name": "HUD", "id": "hud", "components": [{"type": "Image", "sprite": "Frame"},
                {"type": "HUDPlayerPortrait", "playerPortrait": {"ref": "#hud", "component": "Image"}}]}]})");
        world = std::make_unique<TestWorld>(
            testing_support::TestWorldOptions{.assetsRoot = assets.root(), .standardServices = true});
        input = engine::ScriptedInput::install();
        auto templ = engine::Template::fromText(uiTemplate(), "Resources/UI.json");
        ui = world->scene().spawn(templ.get());
        ASSERT_NE(ui, nullptr);
        selection = ui->findInChildren<game::CharSelection>();
        ASSERT_NE(selection, nullptr);
        // The screen needs a step before its list of portraits is relied on.
        world->step();
        ASSERT_EQ(selection->portraits.size(), 3u);
    }
    [[nodiscard]] game::UICharSelectionPortrait& at(size_t i) const { return *selection->portraits[i]; }
    /// The index of the one selected portrait, -1 for none; fails when more than one is.
    [[nodiscard]] int selected() const {
        int found = -1;
        for (size_t i = 0; i < selection->portraits.size(); ++i) {
            if (!at(i).Selected) continue;
            // This check does not stop the test: with two selected it reports the fault, and the
            // later index is returned.
            EXPECT_EQ(found, -1) << "two portraits selected";
            found = static_cast<int>(i);
        }
        return found;
    }
    static void push(float x) { InputManager::InputEvent({x, 0.0f}); }
    [[nodiscard]] engine::Entity* player() const { return world->scene().findWithTag("Player"); }
    /// Hides the screen and shows it again, as the interface does when a scene shows it.
    void showScreenAgain() const {
        // Showing the screen again is what lifts a confirmation and drops a second player, so
        // tests use it to start a fresh round.
        selection->entity().setActive(false);
        selection->entity().setActive(true);
    }

    // Declared before the world so that it is destroyed after it, and the files outlive the world
    // that loads from them.
    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    engine::ScriptedInput* input = nullptr;
    engine::Entity* ui = nullptr;
    game::CharSelection* selection = nullptr;
};

TEST_F(CharSelection, StepsOnePortraitPerPushWithoutWrapping) {
    EXPECT_EQ(selected(), -1) << "no keyboard or joypad manager: no first choice";
    at(1).OnClick();
    // From the middle, the first push left reaches 0 and a second one stays there. A partial push
    // of 0.7 counts as a whole step to 1, the next reaches 2, and the last stays at 2. The zeros
    // between are needed, as a direction counts again only after one.
    const std::pair<float, int> pushes[] = {{-1.0f, 0}, {0.0f, 0}, {-1.0f, 0}, {0.0f, 0}, {0.7f, 1},
                                            {0.0f, 1},  {1.0f, 2}, {0.0f, 2},  {1.0f, 2}};
    for (const auto& [x, expected] : pushes) {
        push(x);
        EXPECT_EQ(selected(), expected) << "after a push of " << x;
    }
    EXPECT_EQ(at(2).Border->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The portrait stepped away from returns to its default colour; 80 in hexadecimal is 128 of
    // 255.
    EXPECT_EQ(at(1).Border->color, (engine::Color{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}));
}

TEST_F(CharSelection, TheSameDirectionStepsAgainOnlyAfterZero) {
    at(1).OnClick();
    push(1.0f);
    push(-1.0f);
    EXPECT_EQ(selected(), 1) << "right then left without passing 0: a step each way";
    // Zero releases both directions. Left then goes to 0 and right back to 1, but right does not
    // release left, so the -0.5 that follows is taken as the same push still held.
    push(0.0f);
    push(-1.0f);
    push(1.0f);
    push(-0.5f);
    EXPECT_EQ(selected(), 1) << "left, right, then nothing: leftButtonDown is still set";
    EXPECT_TRUE(selection->leftButtonDown);
}

// Keys and buttons pressed and let go within one frame, as a quick tap often is.
TEST_F(CharSelection, TapsInsideOneFrameStepAndConfirmOnKeyboardAndJoypad) {
    struct Case {
        const char* device;
        bool joypad;
        const char* right;
        const char* left;
        const char* confirm;
    };
    const Case cases[] = {{"keyboard", false, "right", "left", "space"},
                          {"joypad", true, "joystick button 14", "joystick button 13", "joystick button 0"}};
    for (const Case& c : cases) {
        // The keyboard case ends confirmed, and a confirmed screen would ignore the joypad case's
        // taps.
        showScreenAgain();
        auto& manager = world->spawnWith<InputManager>(c.device);
        world->step();
        manager.UseTouchScreenInput = false;
        manager.UseKeyboardInput = !c.joypad;
        manager.UseJoypadInput = c.joypad;
        at(0).OnClick();
        // From portrait 0 the taps lead to 1, 2 and back to 1. The second tap right counts because
        // the first was let go in between.
        const std::pair<const char*, int> taps[] = {{c.right, 1}, {c.right, 2}, {c.left, 1}};
        for (const auto& [key, expected] : taps) {
            input->tap(key);
            world->step(2);
            EXPECT_EQ(selected(), expected) << c.device << ": a tap of " << key;
        }
        input->tap(c.confirm);
        world->step();
        EXPECT_TRUE(selection->confirmed()) << c.device << ": a tap of " << c.confirm;
        // Removed so that the next device is read by its own manager alone.
        world->scene().destroy(manager.entity());
        world->step();
    }
}

TEST_F(CharSelection, TheChoiceReachesTheNextLevelsSpawnPointAndHud) {
    EXPECT_FALSE(selection->ContinueButton->activeSelf());
    at(0).OnClick();
    EXPECT_TRUE(selection->ContinueButton->activeSelf());
    EXPECT_EQ(GlobalPlayerData::Player1Prefab, engine::Assets::load<engine::Template>("Hero"));
    EXPECT_EQ(GlobalPlayerData::PlayerHUDPortrait, "HeroFace");
    input->tap("return");
    // The two waits bracket the delay between confirming and loading: nothing has loaded at 0.45
    // s, and the level is there by 0.55 s.
    world->advance(0.45);
    EXPECT_NE(world->engine().activeSceneName(), "Game");
    world->advance(0.1);
    ASSERT_EQ(world->engine().activeSceneName(), "Game");
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->name(), "Hero");
    const auto* hud = world->scene().findByName("HUD")->get<engine::Image>();
    EXPECT_EQ(hud->activeSprite(), "HeroFace");
    // The portrait is laid over the image as its active sprite, while the sprite set in the scene
    // stays as it was.
    EXPECT_EQ(hud->sprite, "Frame");
}

TEST_F(CharSelection, ConfirmingWithoutAChoiceKeepsTheStoredCharacter) {
    // Stored directly and not through a portrait, so the screen itself has no choice when it is
    // confirmed. A Ninja in the level would mean the stored character had been lost.
    GlobalPlayerData::Player1Prefab = engine::Assets::load<engine::Template>("Brute");
    InputManager::CombatInputEvent(game::INPUTACTION::DEFEND);
    world->advance(0.55);
    ASSERT_EQ(world->engine().activeSceneName(), "Game");
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->name(), "Brute");
}

TEST_F(CharSelection, TwoConfirmationsAMomentApartLoadTheLevelOnce) {
    at(2).OnClick();
    input->tap("return");
    world->advance(0.2);
    // This second confirmation falls inside the delay of the first. If it were accepted, its load
    // would come around 0.7 s, which the wait of 1 s further down covers.
    InputManager::CombatInputEvent(game::INPUTACTION::JUMP);
    world->advance(0.35);
    ASSERT_EQ(world->engine().activeSceneName(), "Game");
    // The reference becomes empty when its entity is destroyed, and a reload of the level replaces
    // the player, so it tells a second load from the first.
    const engine::Ref<engine::Entity> first(player());
    ASSERT_TRUE(first);
    world->advance(1.0);
    EXPECT_TRUE(first) << "the level was loaded a second time";
    InputManager::CombatInputEvent(game::INPUTACTION::PUNCH);
    world->advance(0.55);
    EXPECT_TRUE(first) << "confirmed already, and the screen has not shown again";
    showScreenAgain();
    InputManager::CombatInputEvent(game::INPUTACTION::PUNCH);
    world->advance(0.55);
    EXPECT_FALSE(first) << "shown again, the screen confirms again";
}

// Confirm the first fighter, then hold right to start walking while the view fades out.
TEST_F(CharSelection, AConfirmedChoiceIsFinalUntilTheScreenShowsAgain) {
    // A real manager is needed here, because the held key has to arrive as movement just as it
    // would in play.
    auto& keyboard = world->spawnWith<InputManager>("InputManager");
    world->step();
    keyboard.UseKeyboardInput = true;
    keyboard.UseTouchScreenInput = false;
    at(0).OnClick();
    input->tap("return");
    world->step();
    input->press("right");
    world->advance(0.3);
    EXPECT_EQ(selected(), 0) << "held right in the fade";
    at(2).OnClick();
    EXPECT_EQ(selected(), 0) << "a click in the fade";
    // With the step and the 0.3 s before it this makes about 0.57 s since the confirmation, enough
    // for the level to load.
    world->advance(0.25);
    ASSERT_EQ(world->engine().activeSceneName(), "Game");
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->name(), "Hero");
    EXPECT_EQ(GlobalPlayerData::PlayerHUDPortrait, "HeroFace");

    showScreenAgain();
    // Zero goes first, so that a right direction still marked as held from the fade cannot swallow
    // the push after it.
    push(0.0f);
    push(1.0f);
    EXPECT_EQ(selected(), 1) << "shown again, the screen steps again";
}

TEST_F(CharSelection, ASecondLayoutsPunchJoinsAndPlayerTwoStepsHisOwnChoice) {
    at(0).OnClick();
    input->tap("f");
    world->step();
    ASSERT_EQ(GlobalPlayerData::Player2Device, game::SecondDevice::Keyboard);
    EXPECT_EQ(selection->secondChoice(), 1u) << "beside player one's";
    EXPECT_FALSE(selection->confirmed()) << "joining confirms nothing";
    EXPECT_EQ(at(1).Border->color, at(1).BorderColorSecond);
    // Player two's movement has a stream of its own, number 1, while push() sends player one's.
    const auto second = [](float x) { InputManager::movementStream(1).publish({x, 0.0f}); };
    second(1.0f);
    second(1.0f);
    EXPECT_EQ(selection->secondChoice(), 2u) << "one step per push, no wrap";
    EXPECT_EQ(selected(), 0) << "player two's input leaves player one's choice";
    // Each zero frees the direction, so the two pushes left go from 2 to 1 and from 1 to 0.
    second(0.0f);
    second(-1.0f);
    second(0.0f);
    second(-1.0f);
    EXPECT_EQ(selection->secondChoice(), 0u) << "the same fighter as player one";
    push(1.0f);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(selection->secondChoice(), 0u) << "player one's input leaves player two's choice";
    EXPECT_EQ(at(0).Border->color, at(0).BorderColorSecond) << "his mark survives player one's step";
    // Both stored choices follow the steps made after joining: player two has moved to portrait 0
    // and player one to portrait 1.
    EXPECT_EQ(GlobalPlayerData::Player2Prefab, engine::Assets::load<engine::Template>("Hero"));
    EXPECT_EQ(GlobalPlayerData::Player2HUDPortrait, "HeroFace");
    EXPECT_EQ(GlobalPlayerData::Player1Prefab, engine::Assets::load<engine::Template>("Brute"));

    input->tap("return");
    world->advance(0.55);
    ASSERT_EQ(world->engine().activeSceneName(), "Game");
    EXPECT_TRUE(GlobalPlayerData::twoPlayers()) << "both choices go into the level";
    showScreenAgain();
    EXPECT_FALSE(GlobalPlayerData::twoPlayers()) << "shown again, the screen starts with one player";
    EXPECT_NE(at(0).Border->color, at(0).BorderColorSecond);
}

TEST_F(CharSelection, AJoypadJoinsUnlessPlayerOneReadsIt) {
    auto& manager = world->spawnWith<InputManager>("InputManager");
    world->step();
    manager.UseTouchScreenInput = false;
    manager.UseJoypadInput = true;
    input->tap("joystick button 2");
    world->step();
    EXPECT_EQ(selection->joiningDevice(), game::SecondDevice::None) << "player one's own joypad";
    // A fresh showing keeps anything the first button did from carrying over. Player one then
    // moves to the keyboard, which leaves the joypad free to join.
    showScreenAgain();
    manager.UseJoypadInput = false;
    manager.UseKeyboardInput = true;
    input->tap("joystick button 0");
    world->step();
    EXPECT_EQ(GlobalPlayerData::Player2Device, game::SecondDevice::Joypad);
    // The same key that joins from the keyboard in the test above; with the joypad already in, the
    // place is taken.
    input->tap("f");
    world->step();
    EXPECT_EQ(GlobalPlayerData::Player2Device, game::SecondDevice::Joypad) << "one second player";
    EXPECT_FALSE(selection->confirmed());
}

TEST_F(CharSelection, AnEmptyLevelNameIsReportedAndTheScreenStays) {
    selection->loadLevelOnExit.clear();
    selection->OnContinueButtonClick();
    // The same wait brings up the Game scene when a level is named, so its absence is not just a
    // matter of time.
    world->advance(0.55);
    EXPECT_TRUE(world->log().contains("please define a level to load on character selection screen exit"));
    EXPECT_NE(world->engine().activeSceneName(), "Game");
}

TEST_F(CharSelection, WithoutAUIManagerConfirmingLoadsNothing) {
    engine::Entity& lone = world->entity("Lone");
    auto& other = lone.add<game::CharSelection>();
    // Takes the UIManager away together with the fixture's own screen, so ui and selection must
    // not be used from here on. The screen under test lives on a separate entity and survives.
    world->scene().destroy(*ui);
    world->step();
    other.OnContinueButtonClick();
    world->advance(1.0);
    EXPECT_NE(world->engine().activeSceneName(), "Game");
}

}  // namespace
