// Content that lies, as a broken mod or asset pack would: each case copies the game's assets, breaks one
// thing and runs the binary as a process under a time limit and a memory cap. None may crash, hang or eat
// memory; each ends with its message and exit code, and no line it prints buries the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellRun.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// One change to a file of the copy: a value set at a JSON pointer ("-" appends to an array), a text
// replaced, or the file removed.
struct Plant {
    // A path below the root of the copy, such as scenes/Game.json.
    std::string file;
    // The fields that are filled decide what plant() does: `replaceText` comes first, then
    // `pointer`. With both empty, `value` becomes the whole file, and if that is empty too the
    // file is removed.
    std::string pointer;
    // With a pointer this is JSON text, so a string needs its own quotes: "\"@PickupSoda\"" plants
    // a string and "-5" a number.
    std::string value;
    std::string replaceText;
};
// The pointer must not be empty. In JSON Pointer that means the whole document, but plant() would
// take it for a whole file to write and would not parse the value.
Plant set(std::string file, std::string pointer, std::string value) {
    return {std::move(file), std::move(pointer), std::move(value), {}};
}
// `from` must not be empty, or plant() would overwrite the whole file with `to`. The two land in
// the struct in reverse order, the new text in `value` and the old one in `replaceText`.
Plant replace(std::string file, std::string from, std::string to) {
    return {std::move(file), {}, std::move(to), std::move(from)};
}
Plant removeFile(std::string file) {
    return {std::move(file), {}, {}, {}};
}
// The text must not be empty: that would make the same Plant as removeFile(), and the file would
// be gone instead of blank. Its folder has to exist, as an output stream creates none.
Plant write(std::string file, std::string text) {
    return {std::move(file), {}, std::move(text), {}};
}

// One way to break the assets and the ending it must have. The name becomes part of the test's
// name through the lambdas below, so it must be unique within its table and hold only letters,
// digits and underscores.
struct BrokenCase {
    const char* name;
    // Applied in order to the same copy, so a later change to a file sees the earlier ones. Empty
    // when the fault lies in the arguments alone.
    std::vector<Plant> plants;
    /// Arguments after --headless --assets FOLDER.
    std::string args;
    /// A text the run must print.
    std::string message;
    // In the tables below 3 goes with content that is refused, 2 with a scene name that is
    // unknown, and 0 with the one fault the run has to survive.
    int exitCode;
};
// GoogleTest finds this through the namespace of BrokenCase and uses it to show the parameter;
// without it a failure would print the bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// A file that is not there gives an empty string. In plant() that then shows up as a text not
// found or as a parse error.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ASSERT_NE leaves only this function, which must return void for it, and not the test that called
// it: the remaining changes and the run still follow, with the failure on record.
void plant(const Plant& p, const fs::path& root) {
    const fs::path path = root / p.file;
    if (p.pointer.empty() && p.replaceText.empty()) {
        // Removing an absent file is no error, so a new file such as scenes/Case.json takes the
        // same way as one that is replaced.
        fs::remove(path);
        if (!p.value.empty()) std::ofstream(path) << p.value;
        return;
    }
    std::string text = readText(path);
    if (!p.replaceText.empty()) {
        // Only the first match is changed. A text that is not found must fail the test, because
        // the run would otherwise go ahead on assets without the planted fault.
        const size_t at = text.find(p.replaceText);
        ASSERT_NE(at, std::string::npos) << p.file << " has no " << p.replaceText;
        text.replace(at, p.replaceText.size(), p.value);
    } else {
        json j = json::parse(text);
        // Writing through a pointer creates a key that is missing, and "-" stands for the place
        // after the last element. A misspelt key is therefore added without complaint, and the
        // case then fails only for want of its message. Dumping sorts the keys but keeps the order
        // of arrays, on which indexes like /entities/3 rest.
        j[json::json_pointer(p.pointer)] = json::parse(p.value);
        text = j.dump();
    }
    std::ofstream(path) << text;
}

// A scene of `count` empty entities.
std::string manyEntities(int count) {
    std::string text = R"({"entities": [{})";
    // The opening text already holds one entity, so the loop adds count - 1: a count of 3 gives
    // {},{},{}.
    for (int i = 1; i < count; ++i) text += ",{}";
    return text + "]}";
}

// The Game level's wave system and player spawn point, as levels.py lays the scene out.
constexpr const char* kWaves = "/entities/3/components/0";
// Both pointers count from 0, so this is the first component of the third entity. They must follow
// the scene's layout: after a change of order set() would still write, but into another entity.
constexpr const char* kSpawnPoint = "/entities/2/components/0";
// Every line a run prints stays readable.
constexpr size_t kLongestLine = 1100;

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};
}  // namespace

TEST_P(BrokenContent, EndsWithItsMessageAndNeverCrashesHangsOrFloods) {
    const BrokenCase& c = GetParam();
    testing_support::TempAssets assets;
    // Each case gets a full copy, so no fault reaches the game's own assets or another case. The
    // changes come after the copy, which would overwrite them.
    fs::copy(KNOCKABOUT_ASSETS_DIR, assets.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const Plant& p : c.plants) plant(p, assets.root());
    const testing_support::ShellRun run =
        testing_support::runAppLimited("--headless --assets " + assets.root() + " " + c.args, 120);
    EXPECT_FALSE(run.signalled) << "crashed, hung or ran out of memory, exit " << run.exitCode << "\n"
                                << run.out.substr(0, 4000);
    // AddressSanitizer and its relatives print a name with "Sanitizer" in it, and the undefined
    // behaviour checks print "runtime error". The latter go on running by default, so the exit
    // code alone would not show them.
    EXPECT_EQ(run.out.find("Sanitizer"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("runtime error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out.substr(0, 4000);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out.substr(0, 4000);
    // This covers the whole output and not just the expected message, so a long name repeated in
    // some other line is caught as well.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), kLongestLine) << line.substr(0, 200);
}

// The "-" at the end appends to the first wave. The planted enemy is reported as EnemyList/3, so
// three members stand before it.
const std::string kWaveMember = std::string(kWaves) + "/EnemyWaves/0/EnemyList/-";

// Content that would breed without end. Rook and Vela naming each other as the player to spawn
// must be reported as a loop, with the path through it. Echo names itself through EffectOnSpawn
// and is expected to run into the cap of 200000 entities instead; a scene file with 250000 exceeds
// the same cap by itself. The controller case gives a state the controller's own name as its clip,
// which must be refused as unknown.
INSTANTIATE_TEST_SUITE_P(
    Loops, BrokenContent,
    ::testing::Values(
        BrokenCase{"FighterThatSpawnsItself",
                   {set("Resources/Rook.json", "/components/-",
                        R"({"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "@Rook"})")},
                   "--scene Game --seconds 2",
                   "Resources/Rook.json: reference loop: Rook \u2192 Rook",
                   3},
        BrokenCase{"TemplatesThatSpawnEachOther",
                   {set("Resources/Rook.json", "/components/-",
                        R"({"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "@Vela"})"),
                    set("Resources/Vela.json", "/components/-",
                        R"({"type": "PlayerSpawnPoint", "defaultPlayerPrefab": "@Rook"})")},
                   "--scene Game --seconds 2",
                   "reference loop: Rook \u2192 Vela \u2192 Rook",
                   3},
        BrokenCase{"ControllerThatIsItsOwnClip",
                   {set("Animation/Rook.controller.json", "/states/0/clip", R"("Rook")")},
                   "--scene Game --seconds 2",
                   "Animation/Rook.controller.json: /states/0/clip: unknown clip \"Rook\"",
                   3},
        BrokenCase{
            "TemplateThatSpawnsItselfAtEachStart",
            {write("Resources/Echo.json",
                   R"({"name": "Echo", "components": [{"type": "Projectile", "EffectOnSpawn": "@Echo"}]})"),
             write("scenes/Case.json",
                   R"({"entities": [{"components": [{"type": "Projectile", "EffectOnSpawn": "@Echo"}]}]})")},
            "--scene Case --seconds 1",
            "Resources/Echo.json: the scene would hold more than 200000 entities; nothing more is spawned",
            3},
        BrokenCase{"SceneOfTooManyEntities",
                   {write("scenes/Case.json", manyEntities(250000))},
                   "--scene Case --seconds 1",
                   "entities, more than the 200000 allowed",
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

// Both cases make a looping clip pass its event at time 0 a huge number of times in one frame. A
// length of 1e-30 is refused, but a speed of 1e30 is accepted: a frame of 1/60 s then covers about
// 1.7e28 s of the clip, so going through it loop by loop would not finish. That run must still
// reach the end of its two seconds and report a timeout with code 0.
INSTANTIATE_TEST_SUITE_P(
    Time, BrokenContent,
    ::testing::Values(
        BrokenCase{"LoopingClipOfNoLength",
                   {set("Animation/UnitIdle.clip.json", "/length", "1e-30"),
                    set("Animation/UnitIdle.clip.json", "/loop", "true"),
                    set("Animation/UnitIdle.clip.json", "/events", R"([{"time": 0, "method": "Ready"}])")},
                   "--scene Game --seconds 2",
                   "UnitIdle.clip.json: /length: a clip shorter than a millisecond plays nothing",
                   3},
        BrokenCase{"StatePlayedAtAHugeSpeed",
                   {set("Animation/Rook.controller.json", "/states/0/speed", "1e30"),
                    set("Animation/UnitIdle.clip.json", "/loop", "true"),
                    set("Animation/UnitIdle.clip.json", "/events", R"([{"time": 0, "method": "Ready"}])")},
                   "--scene Game --seconds 2",
                   "\"outcome\":\"timeout\"",
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the thing named may well exist, but it lacks the components its place needs, and the
// message has to name them. Emptying a component list keeps the file valid, so those cases test
// the check of the role and not the parser. The prop is left out of its wave, yet the run must
// still end with 3.
INSTANTIATE_TEST_SUITE_P(
    Roles, BrokenContent,
    ::testing::Values(
        BrokenCase{
            "EnemyChosenAsAFighter",
            {replace("scenes/CharacterSelection.json", R"("PlayerPrefab": "@Vela")",
                     R"("PlayerPrefab": "@Thug")")},
            "--seconds 5",
            "/PlayerPrefab: Resources/Thug.json cannot be a fighter: it has no UnitState, PlayerMovement, "
            "PlayerCombat",
            3},
        BrokenCase{
            "PickupAsTheDefaultPlayer",
            {set("scenes/Game.json", std::string(kSpawnPoint) + "/defaultPlayerPrefab", R"("@PickupSoda")")},
            "--scene Game --seconds 2",
            "scenes/Game.json: /entities/2/components/0/defaultPlayerPrefab: Resources/PickupSoda.json "
            "cannot "
            "be a fighter",
            3},
        BrokenCase{"PropInAWave",
                   {set("scenes/Game.json", kWaveMember, R"("#w1a_hips")")},
                   "--scene Game --seconds 2",
                   "scenes/Game.json: EnemyWaves/0/EnemyList/3: \"Hips\" cannot be an enemy: it has no "
                   "HealthSystem, "
                   "EnemyAI; left out of the wave",
                   3},
        BrokenCase{"NoInterfaceTemplate",
                   {removeFile("Resources/UI.json")},
                   "--scene Game --seconds 2",
                   "Resources/UI.json: LevelInit on \"Level\": no template \"UI\" to create",
                   3},
        BrokenCase{"CameraRigWithoutItsFollower",
                   {set("Resources/GameCamera.json", "/components", "[]")},
                   "--scene Game --seconds 2",
                   "Resources/GameCamera.json cannot be the game camera: it has no CameraFollow",
                   3},
        BrokenCase{"InterfaceWithoutItsManager",
                   {set("Resources/UI.json", "/components", "[]")},
                   "--scene Game --seconds 2",
                   "Resources/UI.json cannot be the interface: it has no UIManager",
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers of the right type outside their range. -2147483648 is the least 32-bit int and has no
// positive counterpart in that type, so arithmetic that turns its sign would overflow; it has to
// be stopped on loading. The indexes 3 and 5 depend on the order of the components in Rook.json.
INSTANTIATE_TEST_SUITE_P(
    Values, BrokenContent,
    ::testing::Values(
        BrokenCase{"NegativeMaximumHealth",
                   {set("Resources/Rook.json", "/components/3/MaxHp", "-5")},
                   "--scene Game --seconds 2",
                   "Resources/Rook.json: /components/3/MaxHp: MaxHp must lie from 0 to 1000000, not -5",
                   3},
        BrokenCase{"DamageOfTheSmallestInt",
                   {set("Resources/Rook.json", "/components/5/PunchCombo/0/damage", "-2147483648")},
                   "--scene Game --seconds 2",
                   "/PunchCombo/0/damage: damage must lie from 0 to 1000000, not -2147483648",
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

// 3e38 still fits a float, whose largest value is about 3.4e38, so converting it raises no alarm
// and only the range check can refuse it. The messages show the value as the program prints it,
// 3e+38 for 3e38.
INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenContent,
    ::testing::Values(
        BrokenCase{"TimeScaleOfAlmostTheLargestFloat",
                   {set("Resources/GameSettings.json", "/timeScale", "3e38")},
                   "--scene Game --seconds 2",
                   "Resources/GameSettings.json: /timeScale: timeScale must lie from 0.01 to 100, not 3e+38",
                   3},
        BrokenCase{"NegativeTimeScale",
                   {set("Resources/GameSettings.json", "/timeScale", "-1")},
                   "--scene Sandbox --seconds 1",
                   "/timeScale: timeScale must lie from 0.01 to 100, not -1",
                   3},
        BrokenCase{"VolumeOfTenToTheThirty",
                   {set("Resources/GameSettings.json", "/MusicVolume", "1e30")},
                   "--scene Sandbox --seconds 1",
                   "/MusicVolume: MusicVolume must lie from 0 to 1, not 1e+30",
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

// Both names are 10,000 characters long while a printed line may have 1100, so the program has to
// cut a name it quotes. That is why the expected texts hold only its beginning.
INSTANTIATE_TEST_SUITE_P(Names, BrokenContent,
                         ::testing::Values(BrokenCase{"SceneNameOfTenKilobytes",
                                                      {},
                                                      "--scene " + std::string(10000, 'x'),
                                                      "knockabout: unknown scene \"xxxxxxxx",
                                                      2},
                                           BrokenCase{
                                               "ComponentTypeOfTenKilobytes",
                                               {set("scenes/Sandbox.json", "/entities/0/components/-",
                                                    "{\"type\": \"" + std::string(10000, 'y') + "\"}")},
                                               "--scene Sandbox --seconds 1",
                                               "unknown component type \"yyyy",
                                               3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The missing scene matters only once the level is over, so the bot has to play Game to its end
// within 400 s. If time ran out first, the message would be absent and the case would fail. Both
// changes are needed: one names the scene, the other turns on loading it.
INSTANTIATE_TEST_SUITE_P(Levels, BrokenContent,
                         ::testing::Values(BrokenCase{
                             "NextLevelThatDoesNotExist",
                             {set("scenes/Game.json", std::string(kWaves) + "/levelName", R"("Nowhere")"),
                              set("scenes/Game.json", std::string(kWaves) + "/loadNewLevel", "true")},
                             "--scene Game --bot --seconds 400",
                             "the next scene \"Nowhere\" cannot be loaded; the run ends",
                             3}),
                         [](const auto& info) { return std::string(info.param.name); });
