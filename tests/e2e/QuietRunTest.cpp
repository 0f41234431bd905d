// What an ordinary run prints on standard error: only what a player needs to read. The libraries SDL
// probes (Wayland with no runtime folder, ALSA with no sound card) and the engine's technical lines stay
// off the terminal unless --profile asks for them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/ShellRun.h"
#include "support/TestWorld.h"

namespace {

// Standard error of the game run with `args`, after env(1) applies `env`.
std::string stderrOf(const std::string& args, const std::string& env) {
    testing_support::TempAssets scratch;
    const std::string errFile = scratch.root() + "/stderr";
    const auto run =
        testing_support::runShell("env " + env + " timeout -k 5 300 " + std::string(KNOCKABOUT_APP_PATH) +
                                  " " + args + " 2>" + errFile);
    EXPECT_EQ(run.exitCode, 0) << args;
    std::ifstream in(errFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER";
// An off-screen window with whatever sound the machine has, or none.
constexpr const char* kWindow = "-u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen";

}  // namespace

TEST(QuietRun, OrdinaryRunsPrintOnlyLinesMeantForThePlayer) {
    const struct {
        const char* name;
        const char* args;
        const char* env;
        /// What every line must start with; none allowed when empty.
        const char* onlyLine;
    } cases[] = {
        {"no display at all", "--seconds 0.5", kNoDisplay, "no display; running headless"},
        {"the bot through both levels and their adverts", "--headless --bot --seconds 1800", "", ""},
        {"a window", "--seconds 0.5", kWindow, "audio: no sound device"},
    };
    for (const auto& c : cases) {
        std::istringstream lines(stderrOf(c.args, c.env));
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(*c.onlyLine && line.starts_with(c.onlyLine)) << c.name << ": " << line;
        }
    }
}

TEST(QuietRun, ProfileShowsTheGraphicsDriver) {
    EXPECT_NE(stderrOf("--seconds 0.2 --profile", kWindow).find("render: OpenGL"), std::string::npos);
}
