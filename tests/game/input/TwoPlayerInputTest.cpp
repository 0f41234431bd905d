// Two players at one machine: each device moves one fighter (each joypad is a device of its own), the
// keyboard's second layout leaves the first alone, and player one keeps every device while he plays alone.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/Entity.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/InputDeviceSwitch.h"

using engine::InputDevice;
using engine::Vec2;
using game::GlobalPlayerData;
using game::InputDeviceSwitch;
using game::InputManager;
using game::SecondDevice;

namespace {
// Adds a second log on player two's movement and action streams, so one frame can be checked for
// both fighters: what one device sends must appear in one log and not in the other.
class TwoPlayerInputTest : public input_fixture::InputTest {
protected:
    /// The manager and the switch on one object, as the template has them, after the first frame.
    InputDeviceSwitch& rig() {
        engine::Entity& e = world.entity("InputManager");
        m = &e.add<InputManager>();
        InputDeviceSwitch& s = e.add<InputDeviceSwitch>();
        world.step();
        return s;
    }
    /// Runs a frame and returns player two's log.
    const std::vector<std::string>& secondFrame() {
        // frame() empties just player one's log, so this one is emptied here. The result refers to
        // the member itself and changes with the next call; tests that need it for longer take a
        // copy.
        second.lines.clear();
        frame();
        return second.lines;
    }

    /// Only standing-still vectors and no action in a frame's log.
    [[nodiscard]] static bool standsStill(const input_fixture::StreamLog& l) {
        // An empty log passes as well. An action line such as "PUNCH" fails, because it differs
        // from the zero vector.
        for (const std::string& line : l.lines)
            if (line != "move 0.000,0.000") return false;
        return true;
    }

    InputManager* m = nullptr;
    input_fixture::StreamLog second;
    engine::Subscription secondMoves =
        InputManager::movementStream(1).subscribe(&second, &input_fixture::StreamLog::onMove);
    engine::Subscription secondActions =
        InputManager::actionStream(1).subscribe(&second, &input_fixture::StreamLog::onAction);
};
}  // namespace

TEST_F(TwoPlayerInputTest, EachLayoutMovesOnlyItsOwnPlayer) {
    // Set before the first frame, so player two has his layout from the start.
    GlobalPlayerData::Player2Device = SecondDevice::Keyboard;
    InputDeviceSwitch& s = rig();
    ASSERT_EQ(s.currentDevice(), InputDevice::Keyboard);
    in.press("d").press("f").press("h");
    // Player two's frame has the same shape as player one's: the reader's vector, the actions,
    // then the closing vector. D gives right and F the punch; H is block and publishes no line, so
    // it is checked through defendHeld.
    EXPECT_EQ(secondFrame(), (std::vector<std::string>{"move 1.000,0.000", "PUNCH", "move 1.000,0.000"}));
    EXPECT_TRUE(standsStill(log)) << "player one stands still";
    // Each player has his own block state; defendKeyDown is player one's.
    EXPECT_TRUE(InputManager::defendHeld(1));
    EXPECT_FALSE(InputManager::defendKeyDown);

    in.release("d").release("f").release("h").press("left").press("z");
    // The roles are reversed: left and Z belong to player one, so player two's log holds just his
    // two standing vectors.
    EXPECT_EQ(secondFrame(), (std::vector<std::string>{"move 0.000,0.000", "move 0.000,0.000"}));
    EXPECT_EQ(log.actions(), (std::vector<std::string>{"PUNCH"}));
    EXPECT_FALSE(InputManager::defendHeld(1));
}

TEST_F(TwoPlayerInputTest, AloneTheSecondLayoutDoesNothingAndAnyKeyKeepsTheKeyboard) {
    in.setJoypadConnected(true);
    InputDeviceSwitch& s = rig();
    // A connected joypad with no touch screen makes the joypad the starting device.
    ASSERT_EQ(s.currentDevice(), InputDevice::Joypad);
    // F is the second layout's punch, the key that player two joins with. If it brought in the
    // keyboard, player one would lose his joypad to the other's first press.
    in.tap("f");
    frame();
    EXPECT_EQ(s.currentDevice(), InputDevice::Joypad) << "the press that joins player two is not player one's";
    in.tap("w");
    // Empty means not even a zero vector: while player one is alone, player two's streams stay
    // silent.
    EXPECT_TRUE(secondFrame().empty()) << "nobody hears player two's streams";
    EXPECT_EQ(s.currentDevice(), InputDevice::Keyboard) << "as ever, a key brings the keyboard in";
    in.tap("joystick button 2");
    frame();
    EXPECT_EQ(s.currentDevice(), InputDevice::Joypad);
}

TEST_F(TwoPlayerInputTest, TheJoypadMovesOneFighterAtATime) {
    in.setJoypadConnected(true);
    GlobalPlayerData::Player2Device = SecondDevice::Keyboard;
    InputDeviceSwitch& s = rig();
    // Player one has to move to the keyboard first; as long as he plays on the joypad it isn't
    // free for anyone else.
    in.press("left");
    frame();
    ASSERT_EQ(s.currentDevice(), InputDevice::Keyboard);
    in.release("left").setStick(Vec2(1.0f, 0.0f)).tap("joystick button 2");
    // Copied, because the log is refilled by the calls below. The stick and the button arrive in
    // the same frame that hands the joypad over, the moment when both players could react to one
    // press.
    const std::vector<std::string> two = secondFrame();
    EXPECT_EQ(GlobalPlayerData::Player2Device, SecondDevice::Joypad) << "a free joypad is player two's";
    EXPECT_EQ(s.currentDevice(), InputDevice::Keyboard);
    EXPECT_FALSE(m->UseJoypadInput);
    EXPECT_TRUE(log.actions().empty()) << "the press moved player one too";
    // The stick is still held over, so these frames show that the handover lasts beyond the frame
    // of the press.
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> lines = secondFrame();
        EXPECT_EQ(lines.front(), "move 1.000,0.000");
        EXPECT_TRUE(standsStill(log));
    }
    // Back on his layout, the stick no longer moves him, nor anyone.
    in.tap("g");
    // G is the second layout's kick and brings player two back to the keyboard.
    frame();
    EXPECT_EQ(GlobalPlayerData::Player2Device, SecondDevice::Keyboard);
    // The stick is still at full right, yet both fighters stand: player two has left the joypad
    // and player one is on the keyboard.
    EXPECT_EQ(secondFrame().front(), "move 0.000,0.000");
    EXPECT_TRUE(standsStill(log));
}

TEST_F(TwoPlayerInputTest, PlayerOnesJoypadStaysHisUntilHeTakesTheKeyboard) {
    in.setJoypadConnected(true);
    InputDeviceSwitch& s = rig();
    ASSERT_EQ(s.currentDevice(), InputDevice::Joypad);
    // Player two comes in on the keyboard while player one holds the one joypad.
    GlobalPlayerData::Player2Device = SecondDevice::Keyboard;
    in.tap("joystick button 2");
    // The two lines are player two's reader vector and closing vector, so the button gave him
    // nothing.
    EXPECT_TRUE(secondFrame().size() == 2 && second.actions().empty()) << "player two has no joypad";
    // From the same frame: button 2 was player one's punch.
    EXPECT_EQ(log.actions(), (std::vector<std::string>{"PUNCH"}));
    // Z moves player one to the keyboard, which frees the joypad. The same button 2 that punched
    // for him above now hands it to player two.
    in.tap("z");
    frame();
    EXPECT_EQ(s.currentDevice(), InputDevice::Keyboard);
    in.tap("joystick button 2");
    frame();
    EXPECT_EQ(GlobalPlayerData::Player2Device, SecondDevice::Joypad);
    EXPECT_EQ(s.currentDevice(), InputDevice::Keyboard);
}

TEST_F(TwoPlayerInputTest, TheSecondLayoutSharesNoKeyWithTheFirst) {
    const game::KeyLayout first;
    // A default-made layout is player one's. A shared key would move both fighters with one press.
    for (const engine::Key key :
         {first.left, first.right, first.up, first.down, first.punch, first.kick, first.defend, first.jump})
        EXPECT_FALSE(game::kSecondLayout.holds(key)) << static_cast<int>(key);
    // Return and Escape are kept for the menus, so a layout holding either would act in the fight
    // and in a menu at once.
    EXPECT_FALSE(game::kSecondLayout.holds(engine::Key::Return));
    EXPECT_FALSE(game::kSecondLayout.holds(engine::Key::Escape));
}

// Each pad is a device of its own: a punch on a pad player one does not hold joins, and he keeps his.
TEST_F(TwoPlayerInputTest, ASecondPadJoinsAndEachPadMovesOneFighter) {
    in.setPadConnected(0, true).setPadConnected(1, true);
    InputDeviceSwitch& s = rig();
    // The arguments are pad, then button. The first pad used becomes player one's.
    in.tapPad(0, 0);
    frame();
    ASSERT_EQ(s.currentDevice(), InputDevice::Joypad);
    in.tapPad(0, 2);
    frame();
    // Button 2 is punch, the press that joins, but on the pad player one holds it must not bring
    // in a second player.
    EXPECT_EQ(InputDeviceSwitch::joiningDevice(m), SecondDevice::None) << "player one's own pad";
    in.setPadStick(1, Vec2(0.0f, 1.0f)).tapPad(1, 2);
    frame();
    EXPECT_EQ(InputDeviceSwitch::joiningDevice(m), SecondDevice::Joypad);
    // joiningDevice only tells which device asks to join; the test carries out the join itself by
    // setting the device.
    GlobalPlayerData::Player2Device = SecondDevice::Joypad;
    EXPECT_EQ(InputManager::padOf(0), 0);
    EXPECT_EQ(InputManager::padOf(1), 1);

    in.setPadStick(0, Vec2(1.0f, 0.0f)).tapPad(1, 2).pressPad(1, 1);
    const std::vector<std::string> two = secondFrame();
    // Pad 1's stick is still up from before the join and gives (0, 1), and button 2 gives the
    // punch. Pad 0's push to the right shows up in player one's log alone.
    EXPECT_EQ(two, (std::vector<std::string>{"move 0.000,1.000", "PUNCH", "move 0.000,1.000"}));
    EXPECT_EQ(log.lines.front(), "move 1.000,0.000");
    EXPECT_TRUE(log.actions().empty());
    // Button 1 on pad 1 blocks for player two and must leave player one's flag alone.
    EXPECT_TRUE(InputManager::defendHeld(1) && !InputManager::defendKeyDown);

    // Pulled out, the second pad lets go of player two alone.
    in.setPadConnected(1, false);
    // The script never lets go of the stick or of button 1; losing the connection alone has to
    // clear both, or player two would go on walking and blocking.
    EXPECT_EQ(secondFrame().front(), "move 0.000,0.000");
    EXPECT_FALSE(InputManager::defendHeld(1));
    EXPECT_EQ(log.lines.front(), "move 1.000,0.000");
}

TEST_F(TwoPlayerInputTest, PlayerTwoTakesOnlyPadsPlayerOneDoesNotHold) {
    in.setPadConnected(0, true).setPadConnected(1, true).setPadConnected(2, true);
    InputDeviceSwitch& s = rig();
    // Pad 1 is used first, so player one holds a pad other than number 0; the test would otherwise
    // pass even if he were always given the first one.
    in.tapPad(1, 3);
    frame();
    ASSERT_EQ(s.currentDevice(), InputDevice::Joypad);
    GlobalPlayerData::Player2Device = SecondDevice::Keyboard;
    in.tapPad(1, 3);
    frame();
    EXPECT_EQ(GlobalPlayerData::Player2Device, SecondDevice::Keyboard) << "pad 1 is player one's";
    // Pad 0 is free, so a press on it moves player two from the keyboard to that pad.
    in.tapPad(0, 3);
    frame();
    EXPECT_EQ(GlobalPlayerData::Player2Device, SecondDevice::Joypad);
    EXPECT_EQ(InputManager::padOf(1), 0);
    in.setPadStick(2, Vec2(-1.0f, 0.0f));
    // This frame makes the change to pad 2, for which moving the stick is enough; the next frame
    // is the one checked for movement.
    frame();
    EXPECT_EQ(secondFrame().front(), "move -1.000,0.000") << "switched to another free pad";
    EXPECT_EQ(InputManager::padOf(1), 2);
    EXPECT_EQ(InputManager::padOf(0), 1);
    // Both changes of player two's pad leave player one on pad 1, whose stick is at rest.
    EXPECT_TRUE(standsStill(log));
}

TEST_F(TwoPlayerInputTest, AloneAnyPadPlays) {
    in.setPadConnected(0, true).setPadConnected(1, true);
    InputDeviceSwitch& s = rig();
    // With no second player the stick of pad 1 is enough to make the joypad player one's device.
    in.setPadStick(1, Vec2(1.0f, 0.0f));
    frame();
    ASSERT_EQ(s.currentDevice(), InputDevice::Joypad);
    EXPECT_EQ(frame().front(), "move 1.000,0.000");
    // Pad 1 was the one in use, yet pad 0's kick counts in the very frame it is pressed: a player
    // alone isn't tied to one pad.
    in.setPadStick(1, Vec2(0.0f)).tapPad(0, 3);
    frame();
    EXPECT_EQ(log.actions(), (std::vector<std::string>{"KICK"}));
}
