// Named assets under the assets folder. Each kind of asset lives in a folder with a file extension
// (templates: Resources/NAME.json; text: Resources/NAME.txt); services register their own kinds.
// Names never reach outside the assets folder: a name with a path separator or ".." is refused.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Asset.h"

namespace engine {

/// A text asset: the contents of NAME.txt.
class TextAsset : public Asset {
public:
    std::string text;
    /// The non-empty lines, trimmed of trailing whitespace.
    [[nodiscard]] std::vector<std::string> lines() const;
};

/// An entity tree in the entity format, spawned with Scene::spawn.
class Template : public Asset {
public:
    Template(std::shared_ptr<const nlohmann::json> root, std::string file)
        : root_(std::move(root)), file_(std::move(file)) {}
    /// A template from JSON text (tests, tools); null, with a logged data error, when it is malformed.
    [[nodiscard]] static std::shared_ptr<Template> fromText(std::string_view json, std::string file);
    [[nodiscard]] const nlohmann::json& root() const { return *root_; }
    /// File name relative to the assets folder, for messages.
    [[nodiscard]] const std::string& file() const { return file_; }
    /// Whether its data problems have been logged already (they are logged at the first spawn only).
    [[nodiscard]] bool reported() const { return reported_; }
    void markReported() const { reported_ = true; }

private:
    std::shared_ptr<const nlohmann::json> root_;
    std::string file_;
    mutable bool reported_ = false;
};

class Assets {
public:
    /// Reads a file of one kind; `file` is relative to the assets folder, for messages. Null on failure
    /// (the loader logs why).
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path, const std::string& file)>;

    /// Registers a kind of asset, process-wide: files NAME + extension in folder.
    static bool registerKind(std::string folder, std::string extension, Loader loader);

    explicit Assets(std::string root);

    /// The named asset as a T from the live engine; null, with a logged data error, when there is none.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> load(std::string_view name) {
        return loadAs<T>(name, true);
    }
    /// As load(), without logging when it is missing.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> tryLoad(std::string_view name) {
        return loadAs<T>(name, false);
    }

    /// The first asset of that name that `fits`, from any kind; cached.
    std::shared_ptr<Asset> find(std::string_view name, const std::function<bool(const Asset&)>& fits,
                                bool logMissing);
    /// Drops every cached asset, so the next load reads its file again; whoever holds one keeps it.
    void forget() { cache_.clear(); }
    /// Longest asset or scene name: file systems refuse long names, and no sane one is longer.
    static constexpr size_t kMaxNameLength = 128;
    /// Largest file readFile reads without a limit of its own.
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;

    /// Whether a name is safe: not empty, at most kMaxNameLength long, no path separator, no "..". Logs
    /// when it is not.
    static bool validName(std::string_view name);
    /// As validName, logging nothing.
    [[nodiscard]] static bool isSafeName(std::string_view name);
    /// Whether `path` is a regular file; false, never an exception, for any name the system refuses.
    static bool isFile(const std::string& path);
    /// The assets folder.
    [[nodiscard]] const std::string& root() const { return root_; }
    /// Reads a whole file of at most kMaxFileBytes; false when it cannot be read.
    static bool readFile(const std::string& path, std::string& out);
    /// Reads a whole regular file of at most `maxBytes`; false with the reason in `error` otherwise (a
    /// folder, a device, too large, unreadable).
    static bool readFile(const std::string& path, std::string& out, size_t maxBytes, std::string& error);

private:
    static Assets& current();
    template <class T>
    static std::shared_ptr<T> loadAs(std::string_view name, bool logMissing) {
        return std::dynamic_pointer_cast<T>(current().find(
            name, [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; }, logMissing));
    }
    std::string root_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache_;
    /// Files being read right now: a file that names itself (a controller's clip that is the controller)
    /// is passed over rather than read again inside its own reading.
    std::vector<std::string> loading_;
};

}  // namespace engine
