// The knockabout binary given what a hostile user gives it: absurd numbers, files it cannot write, no
// display, broken settings. Each run is a process under a time limit, so a hang fails instead of blocking,
// and each must end with its documented exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"
#include "support/ShellRun.h"

namespace {
// What one finished process left behind. The exit code starts at -1, so a result nobody filled in
// cannot pass for a success. The two outputs are kept apart because a refused command line must
// leave standard output empty.
struct AppRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the line ends as the program wrote them. A file that cannot be opened gives an
// empty string, since the stream iterator then starts at its end.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `env` goes before the command (variables to set or unset with env(1)).
AppRun runApp(const std::string& args, const std::string& env = "") {
    testing_support::TempAssets scratch;
    const std::string errFile = scratch.root() + "/stderr";
    // With nothing in `env`, env(1) simply starts what follows it. timeout(1) ends a stuck run
    // after 120 s and kills it 5 s later if it is still there; its own exit code, 124, is none of
    // those the tests expect. The 2> stands last, so `args` may bring a redirection of its own,
    // such as >/dev/full, and the error output still lands in the file.
    const std::string command =
        "env " + env + " timeout -k 5 120 " + std::string(KNOCKABOUT_APP_PATH) + " " + args + " 2>" + errFile;
    const testing_support::ShellRun shell = testing_support::runShell(command);
    return {.exitCode = shell.exitCode, .out = shell.out, .err = readText(errFile)};
}

// One row of a table: `name` labels a failure, `args` follows a fixed start of the command line,
// and `says` is searched for as a part of the error output, so a row pins only the words that
// matter.
struct Case {
    const char* name;
    const char* args;
    int exitCode;
    /// Text the error output must hold.
    const char* says;
};
}  // namespace

TEST(BadInputRun, AbsurdNumbersAreRefusedWithOneReadableLine) {
    // Some rows sit just past a limit: 18446744073709551616 is 2 to the power 64, one more than an
    // unsigned 64-bit number holds. In "too many frames" each value lies within its own range and
    // only the pair is refused: 86400 s in steps of 0.0001 s make 864,000,000 frames against the
    // 10,000,000 of the message.
    const Case cases[] = {
        {"not a number", "--seconds nan", 6, "--seconds must be"},
        {"infinite", "--seconds inf", 6, "--seconds must be"},
        {"astronomical", "--seconds 1e308", 6, "from 0 to 86400"},
        {"negative", "--seconds -1", 6, "--seconds must be"},
        {"a word", "--seconds soon", 6, "--seconds"},
        {"tiny step", "--fixed-dt 1e-9", 6, "--fixed-dt must be"},
        {"zero step", "--fixed-dt 0", 6, "--fixed-dt must be"},
        {"huge step", "--fixed-dt 2", 6, "from 0.0001 to 1"},
        {"too many frames", "--seconds 86400 --fixed-dt 0.0001", 6, "10000000 frames"},
        {"longer than a recording", "--seconds 86400 --record /dev/null", 6, "--record holds"},
        {"negative seed", "--seed -1", 6, "--seed must be a whole number"},
        {"seed past 64 bits", "--seed 18446744073709551616", 6, "--seed must be"},
        {"unknown option", "--secs 1", 6, "--secs"},
        {"a replay brings its own seed", "--replay run.replay --seed 3", 6, "excludes"},
        {"a bot of no known skill", "--bot expert", 6, "--bot"},
        {"a fighter with nobody to pick it", "--fighter Vela", 6, "--fighter"},
    };
    for (const Case& c : cases) {
        const AppRun run = runApp(std::string("--headless ") + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
        // The first line break must also be the last character, so a second line fails and so does
        // a line without an end. Empty output would slip through, as both sides wrap to the same
        // largest value, but the search for `says` has failed by then.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": one line, " << run.err;
        EXPECT_LT(run.err.size(), 200u) << c.name;
        EXPECT_TRUE(run.out.empty()) << c.name << ": nothing runs";
    }
    // Asking for help is no error: it ends with 0 and prints to standard output, where the list
    // must hold the code the rows above expect.
    EXPECT_EQ(runApp("--help").exitCode, 0);
    EXPECT_NE(runApp("--help").out.find("6 a bad command line"), std::string::npos) << "codes are listed";
}

// The command line itself is well formed, so the wrong name is not refused with 6. It comes out
// during the run, which reports it, goes on into Game within the three seconds and still ends with
// 1.
TEST(BadInputRun, AFighterTheSelectionScreenLacksIsAnErrorAndTheBotPicksBySeed) {
    const AppRun run = runApp("--headless --bot --fighter Nobody --scene CharacterSelection --seconds 3");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no fighter \"Nobody\""), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"scene\":\"Game\""), std::string::npos) << "it plays on: " << run.out;
}

// /dev/full opens like a normal file and fails when data reaches it, while a path in a missing
// folder fails on opening. Both kinds of failure must reach the exit code.
TEST(BadInputRun, AWriteThatFailsIsAnErrorAndNotSuccess) {
    // A failed screenshot ends with 5, the other outputs with 7. The summary row holds a shell
    // redirection in place of an option, which puts the full device behind standard output.
    const Case cases[] = {
        {"screenshot to a full disk", "--screenshot /dev/full", 5, "/dev/full: cannot be written"},
        {"sound to a full disk", "--audio-out /dev/full", 7, "/dev/full: cannot be written"},
        {"sound into no folder", "--audio-out /no/such/folder/a.wav", 7, "a.wav: cannot be written"},
        {"recording to a full disk", "--record /dev/full", 7, "/dev/full: cannot be written"},
        {"summary to a full disk", ">/dev/full", 7, "standard output: cannot be written"},
        {"recording into no folder", "--record /no/such/folder/a.replay", 7, "a.replay: cannot be written"},
    };
    for (const Case& c : cases) {
        const AppRun run = runApp(std::string("--headless --seconds 0.5 ") + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
        // The expected message ends in "written", without "to", so this catches only a report of
        // success printed before the failure was noticed.
        EXPECT_EQ(run.err.find("written to"), std::string::npos) << c.name << ": not reported as written";
    }
}

TEST(BadInputRun, WhatTheRecorderWritesTheReplayPlaysWithItsScreenshot) {
    testing_support::TempAssets dir;
    // The largest frame step the command line takes, and a window run on the real clock.
    const struct {
        const char* name;
        std::string record;
        // SDL's offscreen video and dummy audio drivers let the window run go ahead on a machine
        // without screen or sound.
        std::string env;
    } runs[] = {
        {"large steps", "--headless --seconds 4 --fixed-dt 1", ""},
        {"a window", "--seconds 0.5", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"},
    };
    for (const auto& r : runs) {
        const std::string file = dir.root() + "/run.replay";
        const std::string shot = dir.root() + "/shot.png";
        // Both rounds share this path, so the first round's picture would satisfy the check of the
        // second. Removing a file that is not there does nothing.
        std::filesystem::remove(shot);
        const AppRun recorded = runApp(r.record + " --record " + file, r.env);
        ASSERT_EQ(recorded.exitCode, 0) << r.name << ": " << recorded.err;
        const AppRun replayed = runApp("--replay " + file + " --screenshot " + shot);
        EXPECT_EQ(replayed.exitCode, 0) << r.name << ": " << replayed.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << r.name << ": the replay keeps --screenshot";
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which fails the is_object check and shows the output.
        const auto summary = nlohmann::json::parse(replayed.out, nullptr, false);
        ASSERT_TRUE(summary.is_object()) << r.name << ": " << replayed.out;
        EXPECT_GT(summary["frames"].get<int>(), 0) << r.name;
        // A recorded run that printed no summary has no hash to compare; the checks on the replay
        // still hold for it.
        if (!recorded.out.empty()) {
            EXPECT_EQ(summary["state_hash"], nlohmann::json::parse(recorded.out)["state_hash"]) << r.name;
        }
    }
}

TEST(BadInputRun, WithoutADisplayAWindowRunFallsBackToHeadless) {
    // SDL_VIDEODRIVER goes too, because a value inherited from the surroundings, such as
    // offscreen, would let a window open without any display.
    const AppRun run = runApp("--seconds 0.5", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("no display; running headless"), std::string::npos) << run.err;
    const auto summary = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << "the headless summary line: " << run.out;
    // 0.5 s at 60 frames a second, counted exactly.
    EXPECT_EQ(summary["frames"], 30);
}

TEST(BadInputRun, ABrokenSettingsSectionFailsARunThatNeverUsesIt) {
    testing_support::TempAssets assets;
    assets.write("scenes/Empty.json", R"({"entities": []})");
    // Headless runs draw no text and show no advert, yet their settings are broken all the same.
    assets.write("ProjectSettings.json",
                 R"({"render": {"font": 12}, "ads": {"enabled": "yes"}, "renderer": {}})");
    const AppRun run = runApp("--headless --seconds 0.1 --scene Empty --assets " + assets.root());
    EXPECT_EQ(run.exitCode, 3) << run.err;
    // All three paths are looked for in the output of one run, so the check of the settings has to
    // go on past its first finding.
    for (const char* path : {"ProjectSettings.json: /render/font", "ProjectSettings.json: /ads/enabled",
                             "ProjectSettings.json: /renderer"})
        EXPECT_NE(run.err.find(path), std::string::npos) << path << " in " << run.err;
}
