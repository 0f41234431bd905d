// The content watch. The check runs in a process of its own: it builds an engine of its own, which this
// process, with its engine running, cannot.
#include "app/ContentWatch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "game/core/GlobalPlayerData.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// scan() walks the whole folder, so it runs twice a second and not on each frame.
constexpr std::chrono::milliseconds kLookEvery{500};
// Findings shown at once; the rest are counted.
constexpr size_t kShownFindings = 12;
constexpr float kFontSize = 16.0f;
constexpr float kLineHeight = 20.0f;
constexpr float kMargin = 8.0f;

// Runs a program with its arguments as they stand (no shell between) and returns what it wrote to its
// output and error streams, or nothing when it could not be started.
std::optional<std::string> outputOf(std::vector<std::string> args) {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the child in the order added: it drops the read end, then has both
    // its output streams write into the pipe.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // The pointers lead into the strings of `args`, which this function owns and must not change
    // until the spawn is done. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    // Returns an error number, 0 for success, and does not search PATH: argv[0] must be a path to
    // the program.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading starts. While it is open, read()
    // never reports the end of the stream and the loop below would wait for ever.
    close(fds[1]);
    std::string text;
    std::array<char, 4096> buffer{};
    // Reads to the end before waiting for the child. The other way round, a child with more output
    // than the pipe holds would block on writing while this process waited for it to exit.
    for (ssize_t n = 0; !failed && (n = read(fds[0], buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<size_t>(n));
    close(fds[0]);
    if (failed) return std::nullopt;
    int status = 0;
    // Collects the ended child, which would otherwise stay behind as a zombie process.
    waitpid(child, &status, 0);
    return text;
}
}  // namespace

// The first scan is the baseline, so nothing is checked until a file changes after this. scan()
// reads `root_`, which therefore has to be declared before `stamps_` in the class.
ContentWatch::ContentWatch(engine::Engine& engine)
    : engine_(engine),
      root_(engine.assets().root()),
      stamps_(scan()),
      nextLook_(std::chrono::steady_clock::now() + kLookEvery) {
    engine::Log::info("watching " + root_ + " for changes");
}

void ContentWatch::afterFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextLook_) {
        nextLook_ = now + kLookEvery;
        Stamps stamps = scan();
        if (stamps != stamps_) {
            // Stored before the check, so a broken folder is checked once per change and not at
            // every look. The findings then stay until the next change. check() waits for the
            // child to end, so this frame lasts as long as the check does.
            stamps_ = std::move(stamps);
            findings_ = check();
            for (const std::string& line : findings_) engine::Log::info("watch: " + line);
            if (findings_.empty()) reload();
        }
    }
    if (engine::Renderer* renderer = engine::Renderer::current(); renderer && !findings_.empty())
        draw(renderer->overlay());
}

ContentWatch::Stamps ContentWatch::scan() const {
    Stamps stamps;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A separate error code for each file: one that vanishes between being listed and being
        // asked for its time does not end the walk, as an error in `ec` does.
        std::error_code timeError;
        if (it->is_regular_file(timeError)) stamps[it->path().string()] = it->last_write_time(timeError);
    }
    return stamps;
}

std::vector<std::string> ContentWatch::check() const {
    std::error_code ec;
    // On Linux this link leads to the running executable, so the check is made by the same build
    // that plays the content. If it cannot be read, or the start fails, that becomes a finding
    // itself, which is shown and holds the reload back.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::optional<std::string> text =
        ec ? std::nullopt : outputOf({self.string(), "--check", "--assets", root_});
    if (!text) return {"the content check could not be started"};
    // Warnings leave the content playable: only errors hold the reload back.
    std::vector<std::string> lines;
    std::istringstream in(*text);
    // Relies on the ": error: " that the content check prints in each error line. Whatever else
    // the child wrote to either stream is dropped here.
    for (std::string line; std::getline(in, line);)
        if (line.find(": error: ") != std::string::npos) lines.push_back(line);
    return lines;
}

// Everything is read again: the asset cache is dropped, the chosen fighter is the one now on disk.
void ContentWatch::reload() {
    // Must come before the fighter is loaded, or the cache could hand back the old one. `fighter`
    // is a reference, so the assignment replaces the global choice itself; with none chosen yet it
    // is left alone.
    engine_.assets().forget();
    if (auto& fighter = game::GlobalPlayerData::Player1Prefab)
        fighter = engine::Assets::tryLoad<engine::Template>(fighter->assetName());
    engine_.requestSceneLoad(engine_.activeSceneName());
    engine::Log::info("watch: reloaded scenes/" + engine_.activeSceneName() + ".json");
}

void ContentWatch::draw(engine::UiDrawList& list) const {
    const size_t shown = std::min(findings_.size(), kShownFindings);
    // One row for the heading, and one more for the count when not all fit. With 15 findings 12
    // are shown, which makes 14 rows and a height of 20 * 14 + 8 = 288; with 3 it is 4 rows and
    // 88.
    const size_t rows = shown + (findings_.size() > shown ? 2 : 1);
    const float width = engine::Screen::width() - 2.0f * kMargin;
    const float height = kLineHeight * static_cast<float>(rows) + kMargin;
    const float top = engine::Screen::height() - kMargin;
    engine::UiQuad backdrop;
    backdrop.rect = {kMargin, top - height, width, height};
    backdrop.color = {0.25f, 0.0f, 0.0f, 0.85f};
    list.add(backdrop);
    // Rows count downwards from `top` while y grows upwards, and a rect starts at its lower edge,
    // hence `row + 1`: row 0 reaches from top - 20 to top. The text is set in by one margin from
    // the backdrop on both sides.
    const auto line = [&](std::string text, size_t row, engine::Color color) {
        engine::UiText item;
        item.rect = {2.0f * kMargin, top - kLineHeight * static_cast<float>(row + 1), width - 2.0f * kMargin,
                     kLineHeight};
        item.text = std::move(text);
        item.fontSize = kFontSize;
        item.color = color;
        list.add(item);
    };
    line("The content is broken; the scene reloads once it is fixed:", 0, {1.0f, 0.85f, 0.4f, 1.0f});
    for (size_t i = 0; i < shown; ++i) line(findings_[i], i + 1, {1.0f, 1.0f, 1.0f, 1.0f});
    if (findings_.size() > shown)
        line("... and " + std::to_string(findings_.size() - shown) + " more", shown + 1,
             {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace app
