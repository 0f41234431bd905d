// The settings file, and the page's local storage for the browser build.
#include "SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Assets.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {
namespace {
// A settings file holds a handful of values; anything larger is not one.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

class FileStore : public SettingsStore {
public:
    explicit FileStore(std::string path) : path_(std::move(path)) {}

    [[nodiscard]] std::string name() const override { return path_; }

    [[nodiscard]] std::optional<std::string> read(std::string& problem) const override {
        problem.clear();
        std::error_code error;
        // A missing file is the normal state before the first save, so `problem` stays empty.
        if (!std::filesystem::exists(path_, error)) return std::nullopt;
        std::string text;
        if (!Assets::readFile(path_, text, kMaxSettingsBytes, problem)) return std::nullopt;
        return text;
    }

    bool write(const std::string& text, std::string& problem) override {
        const std::filesystem::path path(path_);
        std::error_code error;
        // A failure here is not acted on at once: the open below then fails too, and `error` still
        // holds the folder's reason for the message.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
        const std::string temporary = path_ + ".new";
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // Closing flushes the last buffered bytes, so a full disk may show only here. It also has
        // to come before the move, which must find a complete file.
        if (file && std::fclose(file) != 0) written = false;
        if (written) std::filesystem::rename(temporary, path, error);
        if (written && !error) return true;
        // The message is taken before the cleanup below, because `remove` overwrites `error`. When
        // only the open or the write failed, `error` is empty and the fixed text is used.
        problem = error ? error.message() : "it cannot be written";
        std::filesystem::remove(temporary, error);
        return false;
    }

private:
    std::string path_;
};

#ifdef __EMSCRIPTEN__
// Local storage may be switched off (a private window); then nothing is kept.
EM_JS(char*, readLocalStorage, (const char* key), {
    let text = null;
    try {
        text = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// `setItem` throws when storage is barred or its quota is used up; the catch turns that into 0,
// which `PageStore::write` reports as a failure.
EM_JS(int, writeLocalStorage, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

class PageStore : public SettingsStore {
public:
    [[nodiscard]] std::string name() const override { return std::string("local storage \"") + kKey + "\""; }

    [[nodiscard]] std::optional<std::string> read(std::string& problem) const override {
        problem.clear();
        char* text = readLocalStorage(kKey);
        if (!text) return std::nullopt;
        std::string copy(text);
        // The script allocated this buffer with `_malloc` and handed it over, so it is freed here,
        // before the size check can return early.
        std::free(text);
        if (copy.size() > kMaxSettingsBytes) {
            problem = "too large";
            return std::nullopt;
        }
        return copy;
    }

    bool write(const std::string& text, std::string& problem) override {
        if (writeLocalStorage(kKey, text.c_str())) return true;
        problem = "the page may not keep data";
        return false;
    }

private:
    // Settings are found again only under this key; with another one, those already saved would no
    // longer be read.
    static constexpr const char* kKey = "knockabout.settings";
};
#endif
}  // namespace

std::unique_ptr<SettingsStore> settingsFile(const std::string& path) {
    return std::make_unique<FileStore>(path);
}

std::unique_ptr<SettingsStore> playerSettingsStore() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<PageStore>();
#else
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    // An empty variable counts as unset, since it would give a path relative to the working
    // directory. With only HOME=/home/player the result is
    // /home/player/.config/knockabout/settings.json.
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return nullptr;
        folder = std::filesystem::path(home) / ".config";
    }
    return settingsFile((folder / "knockabout" / "settings.json").string());
#endif
}

}  // namespace engine::platform
