// Key fields in data: a game component's bindings are read by key name, and a wrong name is logged with
// the file and place while the default binding stays.
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Reflection.h"
#include "engine/input/Key.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Bindings covers a single key and a list of keys. The initialisers matter to the test: a value
// the loader rejects must leave the member as constructed, so a bad file still gives Z and Space.
class Bindings : public Behaviour {
public:
    Key punch = Key::Z;
    Key jump = Key::Space;
    std::vector<Key> extra;
};
}  // namespace

// The template text finds each member by the string given here, so the string and the JSON key
// must change together.
KNOCKABOUT_REFLECT(Bindings, Behaviour) {
    t.field("punch", &Bindings::punch);
    t.field("jump", &Bindings::jump);
    t.field("extra", &Bindings::extra);
}

TEST(KeyField, ReadsKeyNamesAndKeepsTheDefaultOnABadOne) {
    TestWorld world;
    auto good = Template::fromText(
        R"({"components": [{"type": "Bindings", "punch": "joystick button 2", "jump": "return",
            "extra": ["left", "mouse 0"]}]})",
        "Resources/Good.json");
    Bindings* b = world.scene().spawn(good.get())->get<Bindings>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->punch, Key::JoystickButton2);
    EXPECT_EQ(b->jump, Key::Return);
    EXPECT_EQ(b->extra, (std::vector<Key>{Key::Left, Key::Mouse0}));
    // Checked before the bad template is spawned, because that one writes to the same log.
    EXPECT_TRUE(world.log().lines().empty());

    // One entry is a string that names no key, the other a number; both must be logged, so the
    // first must not end the reading.
    auto bad = Template::fromText(R"({"components": [{"type": "Bindings", "punch": "Zed", "jump": 3}]})",
                                  "Resources/Bad.json");
    b = world.scene().spawn(bad.get())->get<Bindings>();
    EXPECT_EQ(b->punch, Key::Z);
    EXPECT_EQ(b->jump, Key::Space);
    EXPECT_TRUE(world.log().contains("Resources/Bad.json: /components/0/punch: unknown key name \"Zed\""));
    EXPECT_TRUE(world.log().contains("Resources/Bad.json: /components/0/jump: expected a key name"));
}
