// Hostile data given to the knockabout binary, run as a process under a time limit so that a crash or a
// hang fails the case rather than the test run: names too long for the file system, files that are not
// what their name says, sounds that ask for unbounded work, nesting deep enough to overflow the stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>


#include "support/TestWorld.h"
#include "support/ShellRun.h"

namespace fs = std::filesystem;

namespace {
// What a file of a case holds: text, or one of these markers.
constexpr const char* kFolder = "<folder>";
constexpr const char* kEndlessDevice = "<device>";

struct HostileCase {
    /// The case's name in the test list.
    const char* name;
    /// Files put over a copy of the game's assets, by path inside the folder.
    std::map<std::string, std::string> files;
    /// Arguments after --headless --seconds 0.1 --assets FOLDER.
    std::string args;
    /// A line the run must print.
    const char* message;
};
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs the binary with stderr and stdout together; a run past the time limit is killed and reads as exit
// code 124.
testing_support::ShellRun runApp(const std::string& args) {
    const std::string command =
        "timeout -s KILL 60 " + std::string(KNOCKABOUT_APP_PATH) + " " + args + " 2>&1";
    return testing_support::runShell(command);
}

std::string nested(int depth) {
    std::string text = R"({"entities": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "e", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

class HostileData : public ::testing::TestWithParam<HostileCase> {};
}  // namespace

TEST_P(HostileData, IsRefusedWithAMessageAndNeverCrashesOrHangs) {
    const HostileCase& c = GetParam();
    testing_support::TempAssets assets;
    fs::copy(KNOCKABOUT_ASSETS_DIR, assets.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& [path, contents] : c.files) {
        const fs::path at = fs::path(assets.root()) / path;
        fs::create_directories(at.parent_path());
        fs::remove(at);
        if (contents == kFolder)
            fs::create_directories(at / "inside");
        else if (contents == kEndlessDevice)
            fs::create_symlink("/dev/zero", at);
        else
            assets.write(path, contents);
    }
    const std::string screenshot = assets.root() + "/shot.png";
    std::string args = c.args;
    if (const size_t at = args.find("SHOT"); at != std::string::npos) args.replace(at, 4, screenshot);
    // The Sandbox plays the sound and draws the text these cases break.
    if (args.find("--scene") == std::string::npos) args += " --scene Sandbox";
    const testing_support::ShellRun run = runApp("--headless --seconds 0.1 --assets " + assets.root() + " " + args);
    EXPECT_FALSE(run.signalled) << "crashed or hung, exit " << run.exitCode << "\n" << run.out;
    EXPECT_EQ(run.out.find("Sanitizer"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("runtime error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    , HostileData,
    ::testing::Values(
        HostileCase{"SceneNameTooLong",
                    {},
                    "--scene " + std::string(300, 'x'),
                    "(300 characters): names are at most 128 characters"},
        HostileCase{
            "AssetNameTooLong",
            {{"scenes/Case.json", R"({"entities": [{"components": [{"type": "AudioSource", "clip": "@)" +
                                      std::string(300, 'y') + R"("}]}]})"}},
            "--scene Case",
            "(300 characters): names are at most 128 characters"},
        HostileCase{"SceneIsAnEndlessDevice",
                    {{"scenes/Case.json", kEndlessDevice}},
                    "--scene Case",
                    "Scene \"Case\" not found"},
        HostileCase{"SoundIsAnEndlessDevice",
                    {{"Audio/Blip.sound.json", kEndlessDevice}},
                    "",
                    "Audio/Blip.sound.json: not a regular file"},
        HostileCase{"SoundIsAFolder",
                    {{"Audio/Blip.sound.json", kFolder}},
                    "",
                    "Audio/Blip.sound.json: not a regular file"},
        HostileCase{"SoundIsText",
                    {{"Audio/Blip.wav", "RIFF, but not really"}, {"Audio/Blip.sound.json", kFolder}},
                    "",
                    "Audio/Blip.wav: not a RIFF WAVE file"},
        HostileCase{"FontIsAnEndlessDevice",
                    {{"ProjectSettings.json", R"({"render": {"font": "/dev/zero"}})"}},
                    "--screenshot SHOT",
                    "/render/font: expected a font file that exists"},
        HostileCase{"FontIsAFolder",
                    {{"ProjectSettings.json", R"({"render": {"font": "scenes"}})"}},
                    "--screenshot SHOT",
                    "/render/font: expected a font file that exists"},
        HostileCase{"FontIsText",
                    {{"ProjectSettings.json", R"({"render": {"font": "ads/HouseAds.json"}})"}},
                    "--screenshot SHOT",
                    "HouseAds.json: not a TrueType or OpenType font"},
        HostileCase{"NoteHeldForAges",
                    {{"Audio/Blip.sound.json", R"({"notes": ["E4:1e9"]})"}},
                    "",
                    "Audio/Blip.sound.json: /notes/0: the sound would be longer than 600 seconds"},
        HostileCase{
            "NotesRepeatedForAges",
            {{"Audio/Blip.sound.json", R"({"noteLength": 10, "repeat": 1000, "notes": ["C4", "D4", "E4"]})"}},
            "",
            "the sound would be longer than 600 seconds"},
        HostileCase{"JsonNestedThousandsDeep",
                    {{"scenes/Case.json", nested(100000)}},
                    "--scene Case",
                    "scenes/Case.json: arrays and objects nested deeper than 256 levels"},
        HostileCase{"EntitiesNestedTooDeep",
                    {{"scenes/Case.json", nested(120)}},
                    "--scene Case",
                    "entities nested deeper than 64 levels; left out"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });
