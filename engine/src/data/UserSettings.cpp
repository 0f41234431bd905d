// The player's settings: one JSON object marked as this game's, read once when opened and written whole
// on every change. A file that cannot be used is never fatal: its settings are the defaults.
#include "engine/UserSettings.h"

#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "platform/SettingsStore.h"

namespace engine {
namespace {
// What marks a settings object as this game's; another program's JSON is left unread.
constexpr const char* kFormatKey = "format";
constexpr const char* kFormat = "knockabout settings";

struct State {
    std::unique_ptr<platform::SettingsStore> store;
    std::string place;
    nlohmann::json values = nlohmann::json::object();
    std::set<std::string, std::less<>> reported;
};

State& state() {
    static State s;
    return s;
}

void ignore(const std::string& place, const std::string& why) {
    Log::info("settings: " + place + " is ignored (" + why + "); the defaults hold until a setting changes");
}

// The settings kept in `text`, or nothing (with a message) when they cannot be used.
std::optional<nlohmann::json> parse(const std::string& place, const std::string& text) {
    if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        ignore(place, "nested too deeply");
        return std::nullopt;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        ignore(place, "not JSON");
        return std::nullopt;
    }
    const auto format = parsed.is_object() ? parsed.find(kFormatKey) : parsed.end();
    if (!parsed.is_object() || format == parsed.end() || *format != kFormat) {
        ignore(place, "not Knockabout's settings");
        return std::nullopt;
    }
    return parsed;
}

void open(std::unique_ptr<platform::SettingsStore> store) {
    UserSettings::close();
    if (!store) return;
    State& s = state();
    s.place = store->name();
    std::string problem;
    if (const std::optional<std::string> text = store->read(problem)) {
        if (std::optional<nlohmann::json> values = parse(s.place, *text)) s.values = std::move(*values);
    } else if (!problem.empty()) {
        ignore(s.place, problem);
    }
    s.store = std::move(store);
}

// The value kept under `key` when it is of the kind `isKind` accepts; another kind is reported once.
template <class IsKind>
const nlohmann::json* kept(std::string_view key, IsKind isKind, const char* kind) {
    State& s = state();
    const auto found = s.values.find(key);
    if (found == s.values.end()) return nullptr;
    if (isKind(*found)) return &*found;
    if (s.reported.insert(std::string(key)).second)
        Log::info("settings: " + s.place + ": \"" + std::string(key) + "\" is not " + kind +
                  "; the default holds");
    return nullptr;
}

void keep(std::string_view key, nlohmann::json value) {
    State& s = state();
    if (!s.store) return;
    // A menu keeps all its values at once (the controls page its sixteen keys): only a change is written.
    const auto kept = s.values.find(key);
    if (kept != s.values.end() && *kept == value && s.values.contains(kFormatKey)) return;
    s.values[kFormatKey] = kFormat;
    s.values[std::string(key)] = std::move(value);
    std::string problem;
    if (!s.store->write(s.values.dump(2) + "\n", problem))
        Log::info("settings: " + s.place + " cannot be written (" + problem + "); the change lasts this run");
}
}  // namespace

void UserSettings::openDefault() {
    open(platform::playerSettingsStore());
}

void UserSettings::openFile(const std::string& file) {
    open(platform::settingsFile(file));
}

void UserSettings::close() {
    state() = State{};
}

bool UserSettings::isOpen() {
    return state().store != nullptr;
}

const std::string& UserSettings::place() {
    return state().place;
}

std::optional<double> UserSettings::number(std::string_view key) {
    const nlohmann::json* value = kept(
        key, [](const nlohmann::json& v) { return v.is_number(); }, "a number");
    return value ? std::optional<double>(value->get<double>()) : std::nullopt;
}

void UserSettings::setNumber(std::string_view key, double value) {
    keep(key, value);
}

std::optional<std::string> UserSettings::text(std::string_view key) {
    const nlohmann::json* value = kept(
        key, [](const nlohmann::json& v) { return v.is_string(); }, "text");
    return value ? std::optional<std::string>(value->get<std::string>()) : std::nullopt;
}

void UserSettings::setText(std::string_view key, const std::string& value) {
    keep(key, value);
}

}  // namespace engine
