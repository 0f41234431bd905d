// The command line, parsed with CLI11.
#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Knockabout: a 3D side-scrolling beat-'em-up"};
    cli.add_flag("--headless", options.headless, "Run without window or sound, as fast as possible");
    cli.add_option("--scene", options.scene, "Scene to start in")->capture_default_str();
    cli.add_option("--seconds", options.seconds, "Game seconds to run, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator")->capture_default_str();
    cli.add_option("--fixed-dt", options.fixedDt, "Seconds every frame advances by (deterministic runs)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--assets", options.assetsDir, "Assets folder");
    auto* record =
        cli.add_option("--record", options.recordFile, "Record the run's input and state hashes to FILE");
    cli.add_option("--replay", options.replayFile, "Play a recording back and check it (headless)")
        ->excludes(record);
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to a PNG file and quit");
    cli.add_option("--audio-out", options.audioOut,
                   "Write the sound to a WAV file instead of the sound card");
    cli.add_flag("--fullscreen", options.fullscreen, "Open the window fullscreen");
    cli.add_flag("--profile", options.profile,
                 "Time each frame step: mean and longest in the summary; a window starts with the F3 "
                 "overlay shown");
    cli.add_flag("--bot", options.bot, "Let the built-in bot play, headless or in a window");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
