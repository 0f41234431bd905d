// --watch in a window (SDL's off-screen driver): a change that breaks the content shows the checker's
// findings instead of a reload; the change that mends it reloads the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ShellRun.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

// Runs the real binary for twelve seconds over a copy of the assets while a background shell
// breaks one setting and later restores it, then judges the run by the order of the watcher's
// lines in its output.
TEST(ContentWatch, ABrokenChangeShowsItsFindingsAndTheMendReloads) {
    testing_support::TempAssets assets;
    const testing_support::TempAssets spare;
    fs::copy(KNOCKABOUT_ASSETS_DIR, assets.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string settings = assets.root() + "/Resources/GameSettings.json";
    // Kept outside the watched folder, so making this copy is no change there.
    const std::string good = spare.root() + "/GameSettings.json";
    fs::copy_file(settings, good);
    // The limits are 0.01 to 100, so -1 is refused; the break comes about 3 seconds in and the
    // mend about 7, inside the 12-second run.
    const std::string edits = "sleep 3; sed -i 's/\"timeScale\": 1.0/\"timeScale\": -1/' " + settings +
                              "; sleep 4; cp " + good + " " + settings;
    const testing_support::ShellRun run = testing_support::runShell(
        "(" + edits + ") & SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s KILL 60 " +
        KNOCKABOUT_APP_PATH + " --scene Sandbox --seconds 12 --watch --assets " + assets.root() +
        " 2>&1; wait");
    if (run.out.find("running headless") != std::string::npos)
        GTEST_SKIP() << "no window could be opened here";
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const size_t finding = run.out.find(
        "watch: Resources/GameSettings.json:/timeScale: error: timeScale must lie from 0.01 to 100");
    ASSERT_NE(finding, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("watch: reloaded scenes/Sandbox.json", finding), std::string::npos) << run.out;
    // Equal positions mean that the first reload line anywhere is also the first one after the
    // finding.
    EXPECT_EQ(run.out.find("watch: reloaded"), run.out.find("watch: reloaded", finding))
        << "nothing reloads before the content is mended\n"
        << run.out;
}
