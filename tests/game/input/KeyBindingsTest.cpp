// The players' keys: a remap moves only its own player, no key is bound twice, the defaults come back,
// and a player's keys outlast the run while a broken kept entry is reported and passed over.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "InputFixture.h"
#include "engine/Entity.h"
#include "engine/UserSettings.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/input/KeyBindings.h"

using engine::Key;
using engine::UserSettings;
using game::InputManager;
using game::KeyAction;
using game::KeyLayout;
namespace KeyBindings = game::KeyBindings;
using BindResult = game::KeyBindings::BindResult;

namespace {
// Adds a log for player two's actions beside the inherited one, which hears player one, so a test
// can show which of the two a key reached.
class KeyBindingsTest : public input_fixture::InputTest {
protected:
    /// Both players on the keyboard, after the first frame.
    void twoOnTheKeyboard() {
        game::GlobalPlayerData::Player2Device = game::SecondDevice::Keyboard;
        engine::Entity& e = world.entity("InputManager");
        e.add<InputManager>();
        // A fixed device keeps the switch from changing readers when a test presses a remapped
        // key.
        e.add<game::InputDeviceSwitch>().device = "keyboard";
        world.step();
    }
    /// Player two's actions in the next frame.
    std::vector<std::string> secondActions() {
        // frame() empties player one's log but not this one. After the call both logs hold the
        // same single frame, so a test can read log.actions() next to the result.
        second.lines.clear();
        frame();
        return second.actions();
    }

    // Declared before its subscription: members are destroyed in reverse order, so the
    // subscription ends while the log it writes to still exists.
    input_fixture::StreamLog second;
    engine::Subscription secondActionsHeard =
        InputManager::actionStream(1).subscribe(&second, &input_fixture::StreamLog::onAction);
};

// Stands apart from the input fixture because these tests must be able to rebuild the world after
// the settings file is in place.
class KeptKeys : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the settings are closed while the temporary folder
    // still exists, and no open file carries over into the next test.
    void TearDown() override { UserSettings::close(); }
    // `values` holds the inside of the JSON object without its braces. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk before openFile reads it.
    void keep(const std::string& values) const {
        std::ofstream(file) << R"({"format": "knockabout settings", )" << values << "}";
        UserSettings::openFile(file);
    }
    // A run's start: the game's front door reads the kept keys.
    void start() {
        // The old world goes first; assigning the new one directly would build it while the old
        // one was still alive.
        world.reset();
        world = std::make_unique<testing_support::TestWorld>();
    }

    testing_support::TempAssets folder;
    std::string file = folder.root() + "/settings.json";
    std::unique_ptr<testing_support::TestWorld> world = std::make_unique<testing_support::TestWorld>();
};

using Strings = std::vector<std::string>;
}  // namespace

TEST_F(KeyBindingsTest, TheDefaultsAreTheTwoLayoutsAndShareNoKey) {
    EXPECT_EQ(KeyBindings::layout(0).keys(), KeyLayout{}.keys());
    EXPECT_EQ(KeyBindings::layout(1).keys(), game::kSecondLayout.keys());
    for (const Key key : KeyLayout{}.keys()) EXPECT_FALSE(game::kSecondLayout.holds(key));
    // Players count from 0 here, so player 1 with Kick means that G is player two's kick.
    const auto holder = KeyBindings::holder(Key::G);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->player, 1);
    EXPECT_EQ(holder->action, KeyAction::Kick);
}

TEST_F(KeyBindingsTest, ARemapMovesOnlyItsOwnPlayer) {
    twoOnTheKeyboard();
    ASSERT_EQ(KeyBindings::bind(1, KeyAction::Punch, Key::Q), BindResult::Bound);
    // One frame fills both logs: the second must show the punch and the first must stay empty.
    in.tap("q");
    EXPECT_EQ(secondActions(), Strings{"PUNCH"});
    EXPECT_TRUE(log.actions().empty()) << "player one heard player two's new key";
    in.tap("f");
    EXPECT_TRUE(secondActions().empty()) << "the old key still punches";
    in.tap("z");
    EXPECT_TRUE(secondActions().empty());
    EXPECT_EQ(log.actions(), Strings{"PUNCH"}) << "player one's keys are as they were";

    // F was player two's punch until he moved to Q, so player one may now take it. Had the old
    // binding lingered, this would be Taken and the tap below would reach both players.
    ASSERT_EQ(KeyBindings::bind(0, KeyAction::Jump, Key::F), BindResult::Bound) << "F is free now";
    in.tap("f");
    EXPECT_TRUE(secondActions().empty());
    EXPECT_EQ(log.actions(), Strings{"JUMP"});
}

TEST_F(KeyBindingsTest, AKeyBoundElsewhereOrKeptForTheMenusIsRefused) {
    struct Case {
        int player;
        KeyAction action;
        Key key;
        BindResult result;
    };
    // Taken covers a clash with the other player as well as one within the same layout. Reserved
    // covers Escape, Return, F3 and joypad buttons, whoever asks for them.
    const Case cases[] = {
        {0, KeyAction::Punch, Key::F, BindResult::Taken},     // player two's punch
        {0, KeyAction::Punch, Key::X, BindResult::Taken},     // his own kick
        {1, KeyAction::Jump, Key::Space, BindResult::Taken},  // player one's jump
        {0, KeyAction::Punch, Key::Escape, BindResult::Reserved},
        {1, KeyAction::Kick, Key::Return, BindResult::Reserved},
        {0, KeyAction::Block, Key::F3, BindResult::Reserved},
        {0, KeyAction::Block, engine::joystickButton(2), BindResult::Reserved},
        {0, KeyAction::Punch, Key::Z, BindResult::Bound},  // its own key again changes nothing
    };
    // The rows run on one shared state without a reset, which works because no row may change a
    // layout, the last one's Bound included.
    for (const Case& c : cases) {
        EXPECT_EQ(KeyBindings::bind(c.player, c.action, c.key), c.result) << KeyBindings::keyLabel(c.key);
        EXPECT_EQ(KeyBindings::layout(0).keys(), KeyLayout{}.keys());
        EXPECT_EQ(KeyBindings::layout(1).keys(), game::kSecondLayout.keys());
    }
}

TEST_F(KeyBindingsTest, ResetBringsBackTheDefaults) {
    ASSERT_EQ(KeyBindings::bind(0, KeyAction::Left, Key::J), BindResult::Bound);
    // J was free until the line above gave it to player one, so the check runs against the current
    // keys, not the defaults.
    ASSERT_EQ(KeyBindings::bind(1, KeyAction::Left, Key::J), BindResult::Taken);
    ASSERT_EQ(KeyBindings::bind(1, KeyAction::Block, Key::Digit1), BindResult::Bound);
    // One call restores both players.
    KeyBindings::reset();
    EXPECT_EQ(KeyBindings::layout(0).keys(), KeyLayout{}.keys());
    EXPECT_EQ(KeyBindings::layout(1).keys(), game::kSecondLayout.keys());
}

TEST_F(KeptKeys, ComeBackInTheNextRun) {
    UserSettings::openFile(file);
    // A swap in two steps, the way the page makes one: the load must take the pair as a whole.
    ASSERT_EQ(KeyBindings::bind(0, KeyAction::Punch, Key::Q), BindResult::Bound);
    // Punch first moves from Z to Q, which frees Z for kick; kick then frees X, and punch goes on
    // from Q to X. A direct swap would be refused as Taken. A load that checked entries one by one
    // would meet the same clash, as punch on X collides with the default kick.
    ASSERT_EQ(KeyBindings::bind(0, KeyAction::Kick, Key::Z), BindResult::Bound);
    ASSERT_EQ(KeyBindings::bind(0, KeyAction::Punch, Key::X), BindResult::Bound);
    // The up arrow is player one's, and a refused bind must leave nothing in the file; Digit8 is
    // then accepted.
    ASSERT_EQ(KeyBindings::bind(1, KeyAction::Up, Key::Up), BindResult::Taken);
    ASSERT_EQ(KeyBindings::bind(1, KeyAction::Up, Key::Digit8), BindResult::Bound);
    UserSettings::close();
    // Puts the defaults back in memory, so the changed keys found below must have come from the
    // file.
    KeyBindings::reset();

    UserSettings::openFile(file);
    start();
    EXPECT_EQ(KeyBindings::layout(0).punch, Key::X);
    EXPECT_EQ(KeyBindings::layout(0).kick, Key::Z);
    EXPECT_EQ(KeyBindings::layout(1).up, Key::Digit8);
    // Never remapped, so it still has its default after the load.
    EXPECT_EQ(KeyBindings::layout(1).down, Key::S);
}

TEST_F(KeptKeys, ABrokenEntryIsReportedAndTheRestHold) {
    // Three different faults: a name that is no key, a number where text belongs, and a real key
    // that is reserved. The fourth entry is good and must load in spite of them.
    keep(R"("keys_player1_punch": "no such key", "keys_player1_kick": 7, "keys_player2_jump": "escape",
            "keys_player2_punch": "q")");
    start();
    EXPECT_EQ(KeyBindings::layout(0).punch, Key::Z);
    EXPECT_EQ(KeyBindings::layout(0).kick, Key::X);
    EXPECT_EQ(KeyBindings::layout(1).jump, Key::R);
    EXPECT_EQ(KeyBindings::layout(1).punch, Key::Q);
    // The file counts players from 1, so keys_player1 is layout(0). Each message names the file
    // and the entry at fault.
    EXPECT_TRUE(world->log().contains(file + ": \"keys_player1_punch\" is \"no such key\""));
    EXPECT_TRUE(world->log().contains(file + ": \"keys_player1_kick\" is not text"));
    EXPECT_TRUE(world->log().contains(file + ": \"keys_player2_jump\" is \"escape\""));
}

TEST_F(KeptKeys, BoundTwiceLeaveTheDefaults) {
    // F is player two's default punch, so the clash is with a key the file doesn't mention. The
    // "8" is valid by itself but is dropped too: a double binding discards the whole set, whereas
    // a bad entry loses just itself.
    keep(R"("keys_player1_punch": "f", "keys_player2_up": "8")");
    start();
    EXPECT_EQ(KeyBindings::layout(0).keys(), KeyLayout{}.keys());
    EXPECT_EQ(KeyBindings::layout(1).keys(), game::kSecondLayout.keys());
    EXPECT_TRUE(world->log().contains(file + ": the kept keys bind one key twice"));
}

TEST_F(KeptKeys, ARecordedRunKeepsTheDefaults) {
    keep(R"("keys_player1_punch": "q")");
    // Must be set before load(), which then leaves the valid "q" in the file unused.
    KeyBindings::fixedToDefaults = true;
    KeyBindings::load();
    EXPECT_EQ(KeyBindings::layout(0).punch, Key::Z);
    // Q is free, so the refusal comes from the fixed layouts and not from a clash.
    EXPECT_EQ(KeyBindings::bind(0, KeyAction::Punch, Key::Q), BindResult::Fixed);
    EXPECT_EQ(KeyBindings::layout(0).punch, Key::Z);
}
