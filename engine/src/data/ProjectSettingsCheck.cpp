// The start-up check of the project settings: one function per section, each knowing its keys.
#include "ProjectSettingsCheck.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"

namespace engine {
namespace {
using Json = nlohmann::json;

void bad(const std::string& path, std::string_view reason) {
    Log::dataError(ProjectSettings::kFile, path, reason);
}

// Joins the names for a message: {"a", "b"} becomes "a, b", with the separator left out while the
// list is still empty.
std::string keyList(std::initializer_list<const char*> keys) {
    std::string list;
    for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
    return list;
}

// Drops keys the section does not know, so a misspelt one is reported, not silently ignored.
void dropUnknown(Json& section, const std::string& path, std::initializer_list<const char*> known) {
    // The loop header does not advance the iterator: a known key steps it forward, and erase()
    // returns the one after the removed key.
    for (auto it = section.begin(); it != section.end();) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || it.key() == k;
        if (isKnown) {
            ++it;
            continue;
        }
        // Logged before the erase, which invalidates the iterator that the key is read from.
        bad(path + "/" + it.key(), "unknown setting (known: " + keyList(known) + ")");
        it = section.erase(it);
    }
}

// Removes `key` when present and not accepted by `ok`, with `reason` logged.
template <typename Ok>
void require(Json& section, const std::string& path, const char* key, Ok ok, std::string_view reason) {
    // An absent key is accepted, since each setting is optional and its reader has a default. The
    // test `ok` is called with a value of whatever JSON type the file holds, so it has to check
    // the type before converting.
    auto it = section.find(key);
    if (it == section.end() || ok(*it)) return;
    bad(path + "/" + key, reason);
    section.erase(it);
}

// The type test comes first because converting a string or an object to double would throw. Both
// bounds are inclusive, so with 0 and 0.95 the value 0.95 passes and 0.96 does not.
bool numberIn(const Json& v, double lo, double hi) {
    return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi;
}

// Works in two stages: a value that is not an array is removed whole, while an array is filtered
// pair by pair, so one bad pair does not cost the others.
void checkPhysics(Json& physics) {
    dropUnknown(physics, "/physics", {"ignoreCollisions"});
    auto ignore = physics.find("ignoreCollisions");
    if (ignore == physics.end()) return;
    if (!ignore->is_array()) {
        bad("/physics/ignoreCollisions", "expected an array of layer name pairs");
        physics.erase(ignore);
        return;
    }
    // Good pairs are collected in a new array instead of erasing from the old one. The index in
    // each message therefore stays the one in the file: if pair 0 is dropped, a problem in pair 2
    // is still reported at /2.
    Json kept = Json::array();
    for (size_t i = 0; i < ignore->size(); ++i) {
        const std::string path = "/physics/ignoreCollisions/" + std::to_string(i);
        const Json& pair = (*ignore)[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            bad(path, "expected a pair of layer names, [\"Enemy\", \"Enemy\"]");
            continue;
        }
        // Both names are looked up even when the first is unknown, so a pair with two misspelt
        // layers gives two messages in one run.
        bool known = true;
        for (size_t k = 0; k < 2; ++k)
            if (Layers::byName(pair[k].get<std::string>()) < 0) {
                bad(path + "/" + std::to_string(k), "unknown layer " + quote(pair[k].get<std::string>()));
                known = false;
            }
        if (known) kept.push_back(pair);
    }
    *ignore = std::move(kept);
}

void checkInput(Json& input) {
    dropUnknown(input, "/input", {"deadZone", "defaultDevice"});
    require(
        input, "/input", "deadZone", [](const Json& v) { return numberIn(v, 0.0, 0.95); },
        "expected a number from 0 to 0.95");
    require(
        input, "/input", "defaultDevice",
        [](const Json& v) {
            // Only the type is tested here, so that the conversion on the next line cannot throw.
            // The comparison is exact and case-sensitive: "Touch" is refused.
            if (!v.is_string()) return false;
            const std::string d = v.get<std::string>();
            return d == "keyboard" || d == "joypad" || d == "touch" || d == "auto";
        },
        "expected a device: keyboard, joypad, touch or auto");
}

void checkAds(Json& ads) {
    dropUnknown(ads, "/ads", {"enabled", "minSecondsBetween", "minSecondsShown", "catalog"});
    require(
        ads, "/ads", "enabled", [](const Json& v) { return v.is_boolean(); }, "expected true or false");
    // The two durations share one rule, and each is checked and removed on its own, so a bad one
    // leaves the other in force.
    for (const char* key : {"minSecondsBetween", "minSecondsShown"})
        require(
            ads, "/ads", key, [](const Json& v) { return numberIn(v, 0.0, 1.0e9); },
            "expected a number of seconds, at least 0");
    require(
        ads, "/ads", "catalog", [](const Json& v) { return v.is_string() && !v.get<std::string>().empty(); },
        "expected a name");
}

void checkRender(Json& render, const std::string& assetsRoot) {
    dropUnknown(render, "/render", {"font"});
    require(
        render, "/render", "font",
        [&](const Json& v) {
            // An empty name is refused here because joining it to the assets folder would name the
            // folder itself.
            if (!v.is_string() || v.get<std::string>().empty()) return false;
            std::filesystem::path path(v.get<std::string>());
            // A relative font path is taken from the assets folder and not from the working
            // directory; an absolute one is used unchanged.
            if (path.is_relative()) path = std::filesystem::path(assetsRoot) / path;
            std::error_code ec;
            // The overload with an error code returns false on a file system error instead of
            // throwing, so an unreadable path counts as a font that does not exist.
            return std::filesystem::is_regular_file(path, ec);
        },
        "expected a font file that exists (the default font is used)");
}

void checkAudio(Json& audio) {
    dropUnknown(audio, "/audio", {"mixerGroups"});
    auto groups = audio.find("mixerGroups");
    if (groups == audio.end()) return;
    if (!groups->is_object()) {
        bad("/audio/mixerGroups", "expected an object");
        // The erase invalidates `groups`, so the function has to return before the loop below.
        audio.erase(groups);
        return;
    }
    for (auto it = groups->begin(); it != groups->end();) {
        if (it->is_number()) {
            ++it;
            continue;
        }
        bad("/audio/mixerGroups/" + it.key(), "expected a volume from 0 to 1");
        it = groups->erase(it);
    }
}
}  // namespace

// Runs in two passes. The first removes unknown sections and those of the wrong type; the second
// hands each remaining section to its own check, which edits it in place. The section checks rely
// on this order, since they search and erase by key and need an object.
void ProjectSettingsCheck::apply(Json& settings, const std::string& assetsRoot) {
    static constexpr std::initializer_list<const char*> kSections = {"layers", "physics", "input",
                                                                     "ads",    "render",  "audio"};
    for (auto it = settings.begin(); it != settings.end();) {
        const std::string name = it.key();
        bool known = false;
        for (const char* s : kSections) known = known || name == s;
        if (!known) {
            bad("/" + name, "unknown section (known: layers, physics, input, ads, render, audio)");
            it = settings.erase(it);
            continue;
        }
        // The layers section is exempt because it is an array, and ProjectSettings::load() has
        // already gone through its entries.
        if (name != "layers" && !it->is_object()) {
            bad("/" + name, "expected an object");
            it = settings.erase(it);
            continue;
        }
        ++it;
    }
    // Each section is looked up afresh after the loop, as its erasures may have invalidated
    // earlier iterators. An absent section is simply skipped.
    if (auto it = settings.find("physics"); it != settings.end()) checkPhysics(*it);
    if (auto it = settings.find("input"); it != settings.end()) checkInput(*it);
    if (auto it = settings.find("ads"); it != settings.end()) checkAds(*it);
    if (auto it = settings.find("render"); it != settings.end()) checkRender(*it, assetsRoot);
    if (auto it = settings.find("audio"); it != settings.end()) checkAudio(*it);
}

}  // namespace engine
