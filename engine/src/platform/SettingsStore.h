// Where the player's settings are kept on this platform: a file, or the page's local storage.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine::platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    /// The place, for messages.
    [[nodiscard]] virtual std::string name() const = 0;
    /// The text kept there; nothing when there is none yet or it cannot be read (`problem` then says why,
    /// empty for a place that holds nothing).
    [[nodiscard]] virtual std::optional<std::string> read(std::string& problem) const = 0;
    /// Replaces what is kept with `text` in one step; false with the reason in `problem`.
    virtual bool write(const std::string& text, std::string& problem) = 0;
};

/// The settings file at `path`; it is written to a file beside it, then moved over it, so that a run
/// stopped halfway leaves the old settings whole.
[[nodiscard]] std::unique_ptr<SettingsStore> settingsFile(const std::string& path);

/// The player's own place: the page's local storage in a browser, else settings.json in the user's
/// configuration folder; null when there is none (neither XDG_CONFIG_HOME nor HOME is set).
[[nodiscard]] std::unique_ptr<SettingsStore> playerSettingsStore();

}  // namespace engine::platform
