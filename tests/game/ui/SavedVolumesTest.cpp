// The pause menu's volumes outlast the run: kept ones are heard from the start, a change is written at
// once, a kept value out of range is reported and left, and the test world never reads the player's file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/UserSettings.h"
#include "engine/audio/Audio.h"
#include "game/ui/PauseMenu.h"
#include "support/TestWorld.h"

using engine::UserSettings;
using testing_support::TestWorld;

namespace {
class SavedVolumes : public ::testing::Test {
protected:
    // Settings are reached through static calls rather than through the world, so a file opened by
    // keep() is closed here instead of being left open for the next test.
    void TearDown() override { UserSettings::close(); }
    void keep(const std::string& values) const {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before openFile() reads it. The values are spliced in as raw JSON members, so
        // they need their own quotes and no trailing comma.
        std::ofstream(file) << R"({"format": "knockabout settings", )" << values << "}";
        UserSettings::openFile(file);
    }
    // A run's start, with its mixer: the game's front door reads the volumes.
    void start() {
        // Has to follow keep(), because the volumes are read while the world is being built.
        world = std::make_unique<TestWorld>(testing_support::TestWorldOptions{.standardServices = true});
    }

    // Declared first because the path below is built from it, and destroyed last, so the folder
    // outlives the world.
    testing_support::TempAssets folder;
    std::string file = folder.root() + "/settings.json";
    std::unique_ptr<TestWorld> world;
};
}  // namespace

TEST_F(SavedVolumes, KeptVolumesAreHeardFromTheStart) {
    keep(R"("music_volume": 0.3, "effects_volume": 0.6)");
    start();
    EXPECT_FLOAT_EQ(game::PauseMenu::musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(game::PauseMenu::effectsVolume, 0.6f);
    EXPECT_FLOAT_EQ(engine::Audio::groupVolume("Music"), 0.3f);
    EXPECT_FLOAT_EQ(engine::Audio::groupVolume("SFX"), 0.6f);
}

TEST_F(SavedVolumes, AKeptValueOutOfRangeIsReportedAndLeft) {
    keep(R"("music_volume": 1.7, "effects_volume": 0.6)");
    start();
    EXPECT_FLOAT_EQ(game::PauseMenu::musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(game::PauseMenu::effectsVolume, 0.6f);
    // The report quotes the value as kept, 1.7, not the 1.0 that is used instead.
    EXPECT_TRUE(world->log().contains("\"music_volume\" is 1.7"));
}

TEST_F(SavedVolumes, AChangeOnTheMenuIsKeptAtOnce) {
    keep(R"("music_volume": 0.5)");
    start();
    auto& menu = world->spawnWith<game::PauseMenu>("Menu");
    // One press takes the music from 0.5 to 0.4. The effects volume has no kept value here, and
    // its press must still add one to the file.
    menu.MusicVolumeDown();
    menu.EffectsVolumeDown();
    // Opened again so that the numbers checked come from the file. A key that was not written
    // would give -1 and fail.
    UserSettings::openFile(file);
    EXPECT_NEAR(UserSettings::number("music_volume").value_or(-1.0), 0.4, 1e-6);
    EXPECT_NEAR(UserSettings::number("effects_volume").value_or(-1.0), 0.9, 1e-6);
}

TEST_F(SavedVolumes, TheTestWorldNeverReadsThePlayersFile) {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Copied, since setenv may invalidate the pointer getenv returned; nullopt keeps an unset
    // variable apart from an empty one.
    const std::optional<std::string> restore = previous ? std::optional<std::string>(previous) : std::nullopt;
    std::filesystem::create_directories(folder.root() + "/knockabout");
    std::ofstream(folder.root() + "/knockabout/settings.json")
        << R"({"format": "knockabout settings", "music_volume": 0.2})";
    setenv("XDG_CONFIG_HOME", folder.root().c_str(), 1);
    start();
    // These checks are EXPECTs, so a failure still goes on to restore the environment below.
    // Reading the planted file would give 0.2 instead of 1.0.
    EXPECT_FALSE(UserSettings::isOpen());
    EXPECT_FLOAT_EQ(game::PauseMenu::musicVolume, 1.0f);
    if (restore)
        setenv("XDG_CONFIG_HOME", restore->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
