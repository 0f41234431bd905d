// The key name table. Built once; lookups are by exact lower-case name.
#include "engine/input/Key.h"

#include <array>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

#include "engine/Codec.h"

namespace engine {
namespace {

// Builds one name for each key number and translates between keys and names in both directions.
// names() holds the table and byName() an index filled from it, each built on first use and kept
// in a static. The index stores views into the table's strings, so the table must not change once
// built. KeyCodec loads keys from data through keyByName, so changing a name here breaks data that
// uses the old one.
std::array<std::string, kKeyCount> buildNames() {
    std::array<std::string, kKeyCount> names{};
    auto at = [&](Key k) -> std::string& { return names[static_cast<size_t>(k)]; };
    // The loops add an offset to the first enumerator, so letters, digits and F1 to F15 must each
    // be consecutive in Key: offset 3 from Digit0 gets the name "3".
    for (int i = 0; i < 26; ++i)
        at(static_cast<Key>(static_cast<int>(Key::A) + i)) = std::string(1, char('a' + i));
    for (int i = 0; i < 10; ++i)
        at(static_cast<Key>(static_cast<int>(Key::Digit0) + i)) = std::string(1, char('0' + i));
    const std::pair<Key, const char*> named[] = {
        {Key::Left, "left"},
        {Key::Right, "right"},
        {Key::Up, "up"},
        {Key::Down, "down"},
        {Key::Space, "space"},
        {Key::Return, "return"},
        {Key::Enter, "enter"},
        {Key::Escape, "escape"},
        {Key::Tab, "tab"},
        {Key::Backspace, "backspace"},
        {Key::Delete, "delete"},
        {Key::Insert, "insert"},
        {Key::Home, "home"},
        {Key::End, "end"},
        {Key::PageUp, "page up"},
        {Key::PageDown, "page down"},
        {Key::LeftShift, "left shift"},
        {Key::RightShift, "right shift"},
        {Key::LeftCtrl, "left ctrl"},
        {Key::RightCtrl, "right ctrl"},
        {Key::LeftAlt, "left alt"},
        {Key::RightAlt, "right alt"},
        {Key::LeftCmd, "left cmd"},
        {Key::RightCmd, "right cmd"},
    };
    for (auto& [k, n] : named) at(k) = n;
    for (int i = 0; i < 15; ++i)
        at(static_cast<Key>(static_cast<int>(Key::F1) + i)) = "f" + std::to_string(i + 1);
    for (int i = 0; i < kJoystickButtonCount; ++i)
        at(joystickButton(i)) = "joystick button " + std::to_string(i);
    for (int i = 0; i < kMouseButtonCount; ++i) at(mouseButton(i)) = "mouse " + std::to_string(i);
    return names;
}

const std::array<std::string, kKeyCount>& names() {
    static const std::array<std::string, kKeyCount> table = buildNames();
    return table;
}

const std::unordered_map<std::string_view, Key>& byName() {
    static const std::unordered_map<std::string_view, Key> map = [] {
        std::unordered_map<std::string_view, Key> m;
        // emplace keeps the first entry for a repeated name, so the key with the lowest number
        // wins.
        for (int i = 0; i < kKeyCount; ++i) m.emplace(names()[static_cast<size_t>(i)], static_cast<Key>(i));
        return m;
    }();
    return map;
}

}  // namespace

std::optional<Key> keyByName(std::string_view name) {
    auto it = byName().find(name);
    if (it == byName().end()) return std::nullopt;
    return it->second;
}

std::string_view keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    // A number outside the table gives an empty view. Otherwise the view points into the static
    // table and needs no copy.
    return i < names().size() ? std::string_view(names()[i]) : std::string_view("");
}

namespace {
/// Keys in data, as described with the type.
struct KeyCodec : Codec {
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
};

// value must point to a Key. It is written only on success, so a failed load leaves the old key in
// place.
bool KeyCodec::load(void* value, const Json& json, LoadContext& ctx) const {
    if (!json.is_string()) {
        ctx.error("expected a key name (\"z\", \"left\", \"joystick button 0\")");
        return false;
    }
    const auto key = keyByName(json.get<std::string>());
    if (!key) {
        ctx.error("unknown key name " + quote(json.get<std::string>()));
        return false;
    }
    *static_cast<Key*>(value) = *key;
    return true;
}

void KeyCodec::hash(const void* value, StateHasher& h) const {
    // Hashes the number, not the name, so renumbering Key changes the hash of the same data.
    h.u64(static_cast<uint64_t>(*static_cast<const Key*>(value)));
}

}  // namespace

template <>
const Codec& codecFor<Key>() {
    static const KeyCodec codec;
    return codec;
}

}  // namespace engine
