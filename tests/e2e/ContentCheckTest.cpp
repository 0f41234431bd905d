// knockabout --check over the shipped content (silent, exit 0) and over a copy with faults planted in
// several kinds of file (one line for each, exit 3), the semantic ones (a clip event no component
// receives, a sound nobody lists, an attack trigger the controller lacks, a template nothing uses) too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ShellRun.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// Replaces the first `from` in a file of the folder by `to`.
void plant(const std::string& root, const std::string& file, const std::string& from, const std::string& to) {
    // Only the first match changes, so `from` must be specific enough to hit the intended spot. An
    // edit to the same file later starts from what this one wrote.
    const std::string path = root + "/" + file;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    // A fatal assertion leaves only this helper: the file stays as it was, the test is marked
    // failed, and the caller carries on with its next step.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    s.replace(at, from.size(), to);
    std::ofstream(path) << s;
}
}  // namespace

TEST(ContentCheck, TheShippedContentPassesWithoutALine) {
    const testing_support::ShellRun run = testing_support::runAppLimited("--check", 120);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Checked apart from the exit code, so even a single printed warning fails the test.
    EXPECT_EQ(run.out, "");
}

TEST(ContentCheck, NamesEveryPlantedFaultOnALineOfItsOwn) {
    testing_support::TempAssets assets;
    fs::copy(KNOCKABOUT_ASSETS_DIR, assets.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string root = assets.root();
    plant(root, "Animation/Rook.controller.json", R"("clip": "UnitIdle")", R"("clip": "Rook")");
    plant(root, "Resources/GameSettings.json", R"("timeScale": 1.0)", R"("timeScale": -1)");
    // Resources/Thug.json exists, so the reference resolves and the complaint is about the kind of
    // unit, not a missing template.
    plant(root, "scenes/CharacterSelection.json", R"("PlayerPrefab": "@Vela")", R"("PlayerPrefab": "@Thug")");
    // One edit plants two faults: the old number slides over to a new key, so `"MaxHp": 20` would
    // become `"MaxHp": -5, "x": 20`, a value out of range plus an unknown field.
    plant(root, "Resources/Brick.json", R"("MaxHp": )", R"("MaxHp": -5, "x": )");
    plant(root, "Animation/RookPunch1.clip.json", R"("method": "Check4Hit")", R"("method": "Chek4Hit")");
    plant(root, "Animation/RookPunch1.clip.json", R"("string": "PunchSwing")", R"("string": "PunchSwong")");
    plant(root, "Resources/Thug.json", R"("animTrigger": "Punch1")", R"("animTrigger": "Punch9")");
    // The copy's content stays valid; its new name, which nothing refers to, is what earns the
    // warning.
    fs::copy_file(root + "/Resources/HitEffect.json", root + "/Resources/Spare.json");
    const testing_support::ShellRun run = testing_support::runAppLimited("--check --assets " + root, 120);
    EXPECT_EQ(run.exitCode, 3) << run.out;
    // The second search starts one past the first hit. With no hit at all, npos + 1 wraps to 0 and
    // this check passes; the loop below then reports the absence.
    EXPECT_EQ(run.out.find("Chek4Hit", run.out.find("Chek4Hit") + 1), std::string::npos)
        << "a fault in a clip many units play is told once\n"
        << run.out;
    // Each piece is sought anywhere in the output, so order is free. The first two surround a
    // state's index, which is left open, while /components/3 ties the test to the component order
    // in Brick.json.
    for (const char* line :
         {"Animation/Rook.controller.json:/states/", "/clip: error: unknown clip \"Rook\"",
          "Resources/GameSettings.json:/timeScale: error: timeScale must lie from 0.01 to 100, not -1",
          "/PlayerPrefab: error: Resources/Thug.json cannot be a fighter",
          "Resources/Brick.json:/components/3/MaxHp: error: MaxHp must lie from 0 to 1000000, not -5",
          "Resources/Brick.json:/components/3/x: error: unknown field \"x\"",
          "Animation/RookPunch1.clip.json:/events/1: error: no component of Rook/Model (Resources/Rook.json) "
          "has a "
          "method \"Chek4Hit\"",
          "Animation/RookPunch1.clip.json:/events/0: error: no sound \"PunchSwong\" in the audio player's "
          "list",
          "Resources/Thug.json: error: Thug: attack 0: the trigger \"Punch9\" is no trigger of "
          "Animation/Thug.controller.json",
          "Resources/Spare.json: warning: no scene, template or game code uses this template"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}
