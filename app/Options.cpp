// The command line, parsed with CLI11. Numbers are checked here, so that every run the options allow
// ends, and a refusal is one readable line with its own exit code.
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/Run.h"
#include "engine/input/InputRecording.h"

namespace app {
namespace {
// A day of game time; a headless run that long takes minutes.
constexpr double kMaxSeconds = 86400.0;
// Below a tenth of a millisecond a frame is no frame; above a second the game's own clamp (1/3 s)
// already cut it, and a recording could not hold it.
constexpr double kMinFrameSeconds = 0.0001;
constexpr double kMaxFrameSeconds = 1.0;

bool refuse(const std::string& message) {
    std::fprintf(stderr, "knockabout: %s (see --help)\n", message.c_str());
    return false;
}

// Digits only: CLI11 would wrap "-1" and saturate a number too large for 64 bits.
bool parseSeed(const std::string& text, uint64_t& seed) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    if (ec != std::errc() || ptr != end)
        return refuse("--seed must be a whole number from 0 to 18446744073709551615");
    return true;
}

bool checkNumbers(const Options& o) {
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0.0 && *o.seconds <= kMaxSeconds))
        return refuse("--seconds must be a number of seconds from 0 to 86400");
    if (o.fixedDt &&
        !(std::isfinite(*o.fixedDt) && *o.fixedDt >= kMinFrameSeconds && *o.fixedDt <= kMaxFrameSeconds))
        return refuse("--fixed-dt must be a number of seconds from 0.0001 to 1");
    const double seconds = o.seconds.value_or(kDefaultHeadlessSeconds);
    const double frames = std::ceil(seconds / o.fixedDt.value_or(kHeadlessFrameSeconds));
    if (frames > static_cast<double>(kMaxRunFrames))
        return refuse("--seconds over --fixed-dt makes more than 10000000 frames");
    if (!o.recordFile.empty() && o.seconds && (o.headless || o.fixedDt) &&
        frames > static_cast<double>(engine::InputRecording::kMaxFrames))
        return refuse("--record holds at most 1000000 frames; --seconds over the frame time makes more");
    return true;
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Knockabout: a 3D side-scrolling beat-'em-up"};
    cli.footer(kExitCodeHelp);
    cli.add_flag("--headless", options.headless, "Run without window or sound, as fast as possible");
    auto* scene = cli.add_option("--scene", options.scene, "Scene to start in")->capture_default_str();
    auto* seconds =
        cli.add_option("--seconds", options.seconds, "Game seconds to run, then quit (0 to 86400)");
    std::string seedText;
    auto* seed = cli.add_option("--seed", seedText, "Seed of the random generator (default 1)");
    auto* fixedDt = cli.add_option("--fixed-dt", options.fixedDt,
                                   "Seconds every frame advances by, 0.0001 to 1 (deterministic runs)");
    cli.add_option("--assets", options.assetsDir, "Assets folder");
    auto* record =
        cli.add_option("--record", options.recordFile, "Record the run's input and state hashes to FILE");
    // A recording brings its own scene, seed, length and frame times: none of them is silently dropped.
    cli.add_option("--replay", options.replayFile, "Play a recording back and check it (headless)")
        ->excludes(record)
        ->excludes(scene)
        ->excludes(seconds)
        ->excludes(seed)
        ->excludes(fixedDt);
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to a PNG file and quit");
    cli.add_option("--audio-out", options.audioOut,
                   "Write the sound to a WAV file instead of the sound card");
    cli.add_flag("--fullscreen", options.fullscreen, "Open the window fullscreen");
    cli.add_flag("--profile", options.profile,
                 "Time each frame step: mean and longest in the summary; a window starts with the F3 "
                 "overlay shown");
    std::string botSkill;
    auto* bot = cli.add_option("--bot", botSkill,
                               "Let the built-in bot play, headless or in a window; --bot novice plays as "
                               "a new player would, --bot 2 is two bots together, --bot partner a bot "
                               "beside you as player two")
                    ->expected(0, 1)
                    ->check(CLI::IsMember({"full", "novice", "2", "partner"}));
    cli.add_option("--fighter", options.fighter, "The fighter the bot picks (Rook, Vela, Brick)")->needs(bot);
    cli.add_flag(
        "--check", options.check,
        "Load every file of the assets folder without playing and print each problem (exit 3 on any)");
    cli.add_flag("--watch", options.watch,
                 "In a window, reload the scene when a file of the assets folder changes (or show what is "
                 "broken)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        refuse(e.what());
        return kExitBadCommandLine;
    }
    if (seed->count() > 0 && !parseSeed(seedText, options.seed)) return kExitBadCommandLine;
    options.botPartner = botSkill == "partner";
    options.bot = bot->count() > 0 && !options.botPartner;
    options.botPair = botSkill == "2";
    options.noviceBot = botSkill == "novice";
    if (!checkNumbers(options)) return kExitBadCommandLine;
    return std::nullopt;
}

}  // namespace app
