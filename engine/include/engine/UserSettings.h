// The player's own settings (volumes and other choices on the menus), kept from one run to the next: a
// small JSON object in the user's configuration folder ($XDG_CONFIG_HOME/knockabout/settings.json, else
// ~/.config/knockabout/settings.json), or in the page's local storage in a browser. Nothing is read or
// written until a place is opened, so the test world and headless runs never touch the player's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UserSettings {
public:
    /// Reads the settings from the player's place for them (above); without one (no HOME) nothing is kept.
    static void openDefault();
    /// Reads the settings from `file` and keeps them there. A missing file holds no settings; a broken
    /// one, or one that is not this game's, is ignored with a message and replaced on the next change.
    static void openFile(const std::string& file);
    /// Forgets the place and every value.
    static void close();
    /// Whether a place is open.
    [[nodiscard]] static bool isOpen();
    /// Where the settings are kept, for messages ("" when none is open).
    [[nodiscard]] static const std::string& place();

    /// The number kept under `key`; nothing when there is none (a value of another kind is reported once).
    [[nodiscard]] static std::optional<double> number(std::string_view key);
    /// Keeps `value` under `key` and writes the settings at once; nothing is kept while no place is open.
    static void setNumber(std::string_view key, double value);
    /// The text kept under `key`; nothing when there is none (a value of another kind is reported once).
    [[nodiscard]] static std::optional<std::string> text(std::string_view key);
    /// Keeps `value` under `key` and writes the settings at once; nothing is kept while no place is open.
    static void setText(std::string_view key, const std::string& value);
};

}  // namespace engine
