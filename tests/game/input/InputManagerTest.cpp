// The input manager: what each reader publishes and in which order within a frame, the defend flag, and
// the touch-control screen following its flag.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/GameNames.h"
#include "game/ui/UIManager.h"

using game::InputManager;
using Lines = std::vector<std::string>;

namespace {
// Adds nothing to the shared fixture but a suite name of its own; GoogleTest builds a new fixture
// object, and so a new world and an empty log, for each test.
class InputManagerTest : public input_fixture::InputTest {};
}  // namespace

// The flags are set before the first step because start-up runs inside that step and overwrites
// them. Setting them afterwards would switch the readers on, which is what manager() does.
TEST_F(InputManagerTest, StartUpForcesTouchOnWhateverTheTemplateSaid) {
    engine::Entity& e = world.entity("InputManager");
    InputManager& m = e.add<InputManager>();
    m.UseKeyboardInput = true;
    m.UseJoypadInput = true;
    m.UseTouchScreenInput = false;
    world.step();
    EXPECT_TRUE(m.UseTouchScreenInput);
    EXPECT_FALSE(m.UseKeyboardInput);
    EXPECT_FALSE(m.UseJoypadInput);
    // Only the touch path is live: the movement vector once a frame, and no keys read.
    in.press("right").tap("z");
    // With the keyboard reader on, the held "right" would give "move 1.000,0.000" and the tapped
    // "z" a PUNCH. The single zero vector shows that neither key was read.
    EXPECT_EQ(frame(), Lines{"move 0.000,0.000"});
}

// Two lines come out of one frame: the keyboard reader sends its raw vector, then the closing
// touch step sends the stored direction scaled to length one.
TEST_F(InputManagerTest, KeyboardPublishesItsVectorThenTheNormalisedOne) {
    manager(true, false);
    struct Case {
        std::vector<const char*> held;
        Lines expected;
    };
    // Right and up give (1, 1), whose length is about 1.414, so the second line is 1 / 1.414 =
    // 0.707 on each axis. Opposite keys don't cancel out: right wins over left and down wins over
    // up. With no key held the vector stays zero instead of being divided by its own length.
    const std::vector<Case> cases = {
        {{"right", "up"}, {"move 1.000,1.000", "move 0.707,0.707"}},
        {{"left", "right"}, {"move 1.000,0.000", "move 1.000,0.000"}},
        {{"up", "down"}, {"move 0.000,-1.000", "move 0.000,-1.000"}},
        {{}, {"move 0.000,0.000", "move 0.000,0.000"}},
    };
    for (const Case& c : cases) {
        for (const char* k : c.held) in.press(k);
        EXPECT_EQ(frame(), c.expected) << c.held.size();
        for (const char* k : c.held) in.release(k);
        // Runs one frame with the keys up, so the next case starts from nothing held.
        world.step();
    }
}

TEST_F(InputManagerTest, JoypadPublishesUnitVectors) {
    manager(false, true);
    in.setStick({0.3f, 0.0f});
    // A deflection of 0.3 comes out as a full 1.000, so a joypad fighter has no slower walk. The
    // closing step repeats the same line because the vector already has length one.
    EXPECT_EQ(frame(), (Lines{"move 1.000,0.000", "move 1.000,0.000"}));
    in.setStick({0.0f, 0.0f});
    EXPECT_EQ(frame(), (Lines{"move 0.000,0.000", "move 0.000,0.000"}));
}

TEST_F(InputManagerTest, OneFramePublishesKeyboardThenJoypadThenTheTouchStep) {
    manager(true, true);
    in.press("left").tap("z").tap("x").tap("space");
    in.press("joystick button 3").press("joystick button 2").setStick({0.0f, -1.0f});
    // Button 3 is pressed before button 2, yet PUNCH (button 2) comes before KICK (button 3): the
    // order is the reader's, not that of the presses. The joypad's down replaces the keyboard's
    // left as the stored direction, so the closing line is "move 0.000,-1.000".
    EXPECT_EQ(frame(), (Lines{"move -1.000,0.000", "PUNCH", "KICK", "JUMP", "move 0.000,-1.000", "PUNCH",
                              "KICK", "move 0.000,-1.000"}));
}

TEST_F(InputManagerTest, JoypadJumpRepeatsWhileHeldKeyboardJumpOnlyOnPress) {
    struct Case {
        bool keyboard;
        const char* key;
        size_t jumps;
    };
    // Each pass turns on exactly one reader, so the jumps counted can come from that device alone.
    for (const Case c : {Case{true, "space", 1u}, Case{false, "joystick button 0", 3u}}) {
        InputManager& m = manager(c.keyboard, !c.keyboard);
        in.press(c.key);
        Lines all;
        // The comma expression runs the frame first and then copies its actions. frame() empties
        // the log at each call, so the three frames have to be gathered here.
        for (int i = 0; i < 3; ++i)
            for (const std::string& a : (frame(), log.actions())) all.push_back(a);
        // Lines(n, "JUMP") is a list of n equal entries: one for the space bar held over three
        // frames, three for the joypad button.
        EXPECT_EQ(all, Lines(c.jumps, "JUMP")) << c.key;
        in.release(c.key);
        world.step();
        // The streams are shared by all managers, so one left alive would publish into the next
        // pass's log as well.
        world.scene().destroy(m.entity());
    }
}

TEST_F(InputManagerTest, DefendFlagFollowsTheLastReaderAndKeepsItsValueWithoutOne) {
    // With both readers on, each writes the one shared flag in every frame, and the later write
    // stands.
    InputManager& m = manager(true, true);
    in.press("c");
    world.step();
    // The joypad reader runs second: its released defend button wins.
    EXPECT_FALSE(m.isDefendKeyDown());
    in.press("joystick button 1");
    world.step();
    EXPECT_TRUE(InputManager::defendKeyDown);
    // Now the keyboard reader is the last to write, and "c" is still held from the start, so the
    // flag stays true although the joypad button is up.
    m.UseJoypadInput = false;
    in.release("joystick button 1");
    world.step();
    EXPECT_TRUE(m.isDefendKeyDown());
    // With both readers off nothing writes the flag: releasing "c" goes unnoticed and the old true
    // remains until someone calls the setter.
    m.UseKeyboardInput = false;
    in.release("c");
    world.step();
    EXPECT_TRUE(m.isDefendKeyDown());
    InputManager::OnDefendButtonPress(false);
    EXPECT_FALSE(m.isDefendKeyDown());
}

TEST_F(InputManagerTest, TouchControlsFollowTheirFlagThroughTheInterface) {
    engine::Entity& screen = world.entity("Controls");
    engine::Entity& other = world.entity("Other");
    // The interface exists and the screen is hidden before the manager starts, so the manager's
    // own request is what makes the screen appear.
    game::UIManager& ui = world.spawnWith<game::UIManager>("UI");
    ui.UIMenus = {{game::ScreenNames::TouchScreenControls, &screen}, {"Start", &other}};
    screen.setActive(false);
    InputManager& m = world.spawnWith<InputManager>("InputManager");
    world.step();
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_TRUE(other.activeSelf()) << "shown on top of the screens already shown";
    // Clearing the flag while running is enough; the next frame hides the screen, and setting it
    // again shows it.
    m.UseTouchScreenInput = false;
    world.step();
    EXPECT_FALSE(screen.activeSelf());
    m.UseTouchScreenInput = true;
    world.step();
    EXPECT_TRUE(screen.activeSelf());
}

TEST_F(InputManagerTest, TemplateDataSetsBindingsAndTheDeviceSwitch) {
    const auto templ = engine::Template::fromText(R"({"name": "InputManager", "components": [
        {"type": "InputManager", "JoypadJump": "joystick button 5"},
        {"type": "InputDeviceSwitch", "device": "joypad"}]})",
                                                  "Resources/InputManager.json");
    ASSERT_TRUE(templ);
    world.scene().spawn(templ.get());
    world.step();
    // Both component entries and their fields have to load without a data error, or the checks
    // below could pass on defaults.
    EXPECT_EQ(engine::Log::dataErrorCount(), 0);
    in.tap("joystick button 5");
    // Button 5 jumps in place of the default button 0. The "joypad" setting also has to win over
    // the manager's start-up, which leaves just touch on; the first vector is the joypad reader's,
    // the last the closing step's.
    EXPECT_EQ(frame(), (Lines{"move 0.000,0.000", "JUMP", "move 0.000,0.000"}));
}
