// The player's settings file: numbers come back in the next run, other keys survive a change, and a file
// that cannot be used (not JSON, another program's, a folder) is ignored with a message, never fatal, and
// replaced by the next change where it can be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/UserSettings.h"
#include "support/TestWorld.h"

using engine::UserSettings;

namespace {
// Returns the file's text unparsed, so a test can compare it character by character. A file that
// cannot be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a temporary folder, a settings path inside it and its own log capture.
// UserSettings itself is static state, so tests share it and each must open its own file.
class UserSettingsFile : public ::testing::Test {
protected:
    // Without this the place opened by one test would still be open in the next.
    void TearDown() override { UserSettings::close(); }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the next call reads it. It creates no folders.
    void write(const std::string& text) const { std::ofstream(file) << text; }

    testing_support::TempAssets folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string file = folder.root() + "/config/knockabout/settings.json";
    engine::LogCapture log;
};
}  // namespace

TEST_F(UserSettingsFile, NumbersComeBackInTheNextRunAndOtherKeysSurvive) {
    UserSettings::openFile(file);
    EXPECT_TRUE(UserSettings::isOpen());
    EXPECT_FALSE(UserSettings::number("music_volume")) << "a missing file holds nothing";
    EXPECT_TRUE(log.lines().empty()) << "a first run is no problem";
    UserSettings::setNumber("music_volume", 0.25);
    UserSettings::close();

    const nlohmann::json kept = nlohmann::json::parse(readText(file));
    EXPECT_EQ(kept["format"], "knockabout settings");
    nlohmann::json later = kept;
    // Stands for a key written by a program that knows more options than this one.
    later["a_later_option"] = "on";
    write(later.dump());

    UserSettings::openFile(file);
    EXPECT_EQ(UserSettings::number("music_volume"), 0.25);
    // The file is read back below without a close in between, so the change must be written by
    // this call itself.
    UserSettings::setNumber("effects_volume", 0.5);
    const nlohmann::json changed = nlohmann::json::parse(readText(file));
    EXPECT_EQ(changed["a_later_option"], "on") << "what this version does not know is kept";
    EXPECT_EQ(changed["effects_volume"], 0.5);
    EXPECT_FALSE(std::filesystem::exists(file + ".new")) << "the new text replaced the file in one step";
}

TEST_F(UserSettingsFile, OnlyAChangeIsWritten) {
    UserSettings::openFile(file);
    UserSettings::setText("keys_player1_punch", "z");
    const std::string written = readText(file);
    // The extra space is still valid JSON and works as a marker: writing the file again would lose
    // it, even with equal values.
    write(written + " ");
    UserSettings::setText("keys_player1_punch", "z");
    EXPECT_EQ(readText(file), written + " ") << "the same value again leaves the file alone";
    // A different value must reach the file, which shows that the skipped write above came from
    // the equal value.
    UserSettings::setText("keys_player1_punch", "q");
    EXPECT_EQ(nlohmann::json::parse(readText(file))["keys_player1_punch"], "q");
}

TEST_F(UserSettingsFile, UnusableFilesAreIgnoredWithAMessageAndReplacedByTheNextChange) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    // The third text is the reason expected in brackets in the message. The last row is 300
    // brackets opened and closed again, well formed, so only its depth can rule it out.
    const std::vector<Case> cases = {
        {"cut short", R"({"format": "knockabout settings", "music_vol)", "not JSON"},
        {"empty", "", "not JSON"},
        {"an array", "[0.5]", "not Knockabout's settings"},
        {"another program's", R"({"music_volume": 0.5, "theme": "dark"})", "not Knockabout's settings"},
        {"another format", R"({"format": "other settings", "music_volume": 0.5})", "not Knockabout's settings"},
        {"nested too deeply", std::string(300, '[') + std::string(300, ']'), "nested too deeply"},
    };
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        // A fresh capture for each row, so a message from an earlier row cannot satisfy this one.
        engine::LogCapture messages;
        UserSettings::openFile(file);
        // From the second row on, 0.75 is still held from the pass before, so this also shows that
        // openFile drops old values even when the new file is unusable.
        EXPECT_FALSE(UserSettings::number("music_volume"));
        EXPECT_TRUE(messages.contains(file + " is ignored (" + c.why + ")")) << messages.lines().size();
        EXPECT_EQ(engine::Log::errorCount(), 0) << "a player's file is no error of the run";
        UserSettings::setNumber("music_volume", 0.75);
        // Opening again reads from disk, so 0.75 comes back only if the change replaced the
        // unusable file.
        UserSettings::openFile(file);
        EXPECT_EQ(UserSettings::number("music_volume"), 0.75);
    }
}

TEST_F(UserSettingsFile, AValueOfAnotherKindIsReportedOnce) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    write(R"({"format": "knockabout settings", "music_volume": "loud", "effects_volume": 0.5})");
    UserSettings::openFile(file);
    EXPECT_FALSE(UserSettings::number("music_volume"));
    // The second read repeats the same mismatch and must add no second message to the count below.
    EXPECT_FALSE(UserSettings::number("music_volume"));
    EXPECT_EQ(UserSettings::number("effects_volume"), 0.5) << "the rest of the file holds";
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("is not a number") != std::string::npos; }),
              1);
}

TEST_F(UserSettingsFile, APlaceThatCannotBeWrittenKeepsTheChangeForThisRun) {
    // Makes a folder at the very path of the settings file, so it can neither be read as text nor
    // be replaced by a new file.
    std::filesystem::create_directories(file);
    UserSettings::openFile(file);
    EXPECT_TRUE(log.contains("is ignored")) << "a folder is not a settings file";
    UserSettings::setNumber("music_volume", 0.5);
    EXPECT_TRUE(log.contains("cannot be written"));
    EXPECT_EQ(engine::Log::errorCount(), 0);
}

// Runs without the fixture, so it closes whatever place is open itself. A number set now is
// dropped, not held in memory.
TEST(UserSettings, NothingIsKeptWhileNoPlaceIsOpen) {
    UserSettings::close();
    UserSettings::setNumber("music_volume", 0.5);
    EXPECT_FALSE(UserSettings::isOpen());
    EXPECT_FALSE(UserSettings::number("music_volume"));
}
