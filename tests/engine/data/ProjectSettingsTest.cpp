// The project settings are checked whole when an engine starts: every broken value is named with the file
// and its JSON path once, before any service asks for it, and the rest of the file still applies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "support/TestWorld.h"

namespace {
// One row of the table: settings is the whole text of the project file, message the part of a log
// line that must turn up exactly once, and name only labels a failure.
struct Case {
    const char* name;
    std::string settings;
    std::string message;
};
}  // namespace

TEST(ProjectSettings, EveryBrokenValueIsNamedOnceAtStartUp) {
    // A row may break only one thing, because the loop expects a total of one data error for it.
    const std::vector<Case> cases = {
        {"unknown section", R"({"phyiscs": {}})", "ProjectSettings.json: /phyiscs: unknown section"},
        {"section not an object", R"({"audio": [1]})", "ProjectSettings.json: /audio: expected an object"},
        {"unknown key", R"({"input": {"deadzone": 0.2}})", "/input/deadzone: unknown setting"},
        {"dead zone out of range", R"({"input": {"deadZone": 2}})", "/input/deadZone: expected a number"},
        {"unknown device", R"({"input": {"defaultDevice": "mouse"}})",
         "/input/defaultDevice: expected a device"},
        {"ads flag", R"({"ads": {"enabled": "yes"}})", "/ads/enabled: expected true or false"},
        {"ads seconds", R"({"ads": {"minSecondsShown": -1}})", "/ads/minSecondsShown: expected a number"},
        {"ads catalog", R"({"ads": {"catalog": 3}})", "/ads/catalog: expected a name"},
        {"font not a name", R"({"render": {"font": 12}})", "/render/font: expected a font file"},
        {"font missing", R"({"render": {"font": "fonts/Nope.ttf"}})", "/render/font: expected a font file"},
        {"group volume", R"({"audio": {"mixerGroups": {"Music": "loud"}}})", "/audio/mixerGroups/Music:"},
        {"groups not an object", R"({"audio": {"mixerGroups": 1}})",
         "/audio/mixerGroups: expected an object"},
        {"collision pair", R"({"physics": {"ignoreCollisions": [["Default"]]}})",
         "/physics/ignoreCollisions/0:"},
        {"collision layer", R"({"physics": {"ignoreCollisions": [["Default", "Nope"]]}})",
         "/physics/ignoreCollisions/0/1: unknown layer"},
    };
    for (const Case& c : cases) {
        // Every row gets its own folder and world. The folder is declared first, so the world that
        // reads from it is destroyed before it.
        testing_support::TempAssets assets;
        assets.write("ProjectSettings.json", c.settings);
        // The standard services read their sections as they are installed; nothing is logged twice.
        testing_support::TestWorld world({.assetsRoot = assets.root(), .standardServices = true});
        // Counting waits until a frame has run, so a value reported again by that first frame
        // would raise the count to 2 and fail the row.
        world.step();
        EXPECT_EQ(world.log().count(c.message), 1) << c.name;
        // The total catches a second error in other words, which the count above would miss. The
        // counter is static yet must read 1 on every pass, so this relies on it starting anew for
        // each row.
        EXPECT_EQ(engine::Log::dataErrorCount(), 1) << c.name;
    }
}

TEST(ProjectSettings, TheRestOfABrokenSectionStillApplies) {
    testing_support::TempAssets assets;
    // One good value beside a bad one in the same section: 0.3 must get through although 7 is no
    // device name.
    assets.write("ProjectSettings.json", R"({"input": {"deadZone": 0.3, "defaultDevice": 7}})");
    testing_support::TestWorld world({.assetsRoot = assets.root(), .standardServices = true});
    EXPECT_TRUE(world.log().contains("/input/defaultDevice"));
    // Stops the test here when there is no input system, since the next line reads through the
    // pointer.
    ASSERT_NE(engine::InputSystem::current(), nullptr);
    EXPECT_FLOAT_EQ(engine::InputSystem::current()->deadZone(), 0.3f);
}

TEST(ProjectSettings, TheProjectsOwnFileIsClean) {
    testing_support::TestWorld world({.standardServices = true});
    EXPECT_EQ(engine::Log::dataErrorCount(), 0);
}
