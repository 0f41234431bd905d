// Hint texts name the keys in force: the shipped wording with the default keys, a remapped key at once,
// both players' keys while two play, and anything in braces that is not a key place left as written.
#include <gtest/gtest.h>

#include <string>

#include "engine/Entity.h"
#include "engine/Resets.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/KeyBindings.h"
#include "game/input/KeyHints.h"
#include "game/ui/KeyHintText.h"
#include "support/TestWorld.h"

using engine::Key;
using game::KeyAction;
namespace KeyBindings = game::KeyBindings;

namespace {

// The first test passes format strings straight to describeKeys, and the second checks that a
// KeyHintText writes the result into its Text as the world steps. Both change the keys through
// KeyBindings::bind and expect the new names without any further call. Those bindings and the
// second player's device are global, so they have to be put back after each test.
class KeyHints : public ::testing::Test {
protected:
    // Without this a key bound here would still be in force in the next test, whose default
    // wording would then fail.
    void TearDown() override { engine::Resets::runAll(); }
    testing_support::TestWorld world;
};

TEST_F(KeyHints, PlacesAreFilledWithTheKeysInForce) {
    struct Case {
        const char* format;
        const char* defaults;
    };
    // The third row stays as written for four reasons: there is no player 3, spin is no action,
    // one place lacks a player number, and the last is not closed.
    const Case cases[] = {
        {"{1 move} move · {1 punch} punch · {1 kick} kick\n{1 block} block · {1 jump} jump",
         "Arrows move · Z punch · X kick\nC block · Space jump"},
        {"{2 move} · {2 punch} punch {2 left} / {2 right}", "WASD · F punch A / D"},
        {"{3 punch} {1 spin} {punch} {1 punch", "{3 punch} {1 spin} {punch} {1 punch"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::describeKeys(c.format), c.defaults) << c.format;

    ASSERT_EQ(KeyBindings::bind(0, KeyAction::Punch, Key::Q), KeyBindings::BindResult::Bound);
    ASSERT_EQ(KeyBindings::bind(0, KeyAction::Jump, Key::LeftShift), KeyBindings::BindResult::Bound);
    EXPECT_EQ(game::describeKeys("{1 punch} punch · {1 jump} jump"), "Q punch · Left shift jump");

    // Listed in KeyAction's order of left, right, up, down, whereas the hint names them up, left,
    // down, right, which gives IJKL.
    const Key ijkl[] = {Key::J, Key::L, Key::I, Key::K};
    for (int a = 0; a < 4; ++a) KeyBindings::bind(0, static_cast<KeyAction>(a), ijkl[a]);
    EXPECT_EQ(game::describeKeys("{1 move}"), "IJKL") << "up, left, down, right";
    // Home is longer than one letter, so the names are separated by slashes instead of run
    // together.
    KeyBindings::bind(0, KeyAction::Up, Key::Home);
    EXPECT_EQ(game::describeKeys("{1 move}"), "Home/J/K/L");
}

TEST_F(KeyHints, ATextFollowsARemapAndTheNumberOfPlayers) {
    engine::Entity& e = world.entity("HelpText");
    auto& text = e.add<engine::Text>();
    text.text = "{1 punch} punch";
    text.fontSize = 26;
    auto& hint = e.add<game::KeyHintText>();
    hint.twoPlayerFormat = "P1 {1 punch} · P2 {2 punch}";
    hint.twoPlayerFontSize = 22;
    world.step();
    EXPECT_EQ(text.text, "Z punch");

    KeyBindings::bind(0, KeyAction::Punch, Key::Q);
    world.step();
    EXPECT_EQ(text.text, "Q punch") << "changed on the controls page while the text shows";

    game::GlobalPlayerData::Player2Device = game::SecondDevice::Keyboard;
    world.step();
    EXPECT_EQ(text.text, "P1 Q · P2 F");
    EXPECT_EQ(text.fontSize, 22);

    // The one-player wording and size were overwritten in the Text, so the component must have
    // kept them to restore both.
    game::GlobalPlayerData::Player2Device = game::SecondDevice::None;
    world.step();
    EXPECT_EQ(text.text, "Q punch");
    EXPECT_EQ(text.fontSize, 26);
}

}  // namespace
