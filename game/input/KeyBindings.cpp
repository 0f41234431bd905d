// The players' keys, their defaults and the user settings that keep a player's own.
#include "game/input/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/Log.h"
#include "engine/Resets.h"
#include "engine/UserSettings.h"
#include "game/core/Capitals.h"

namespace game {
namespace {
using engine::Key;

// Indexed by KeyAction's numeric value, so the entries must stay in the enum's order, as must
// those of the two tables below: KeyAction::Punch is 4 and picks &KeyLayout::punch. An entry left
// out would still compile and leave a null member pointer at the end.
constexpr std::array<Key KeyLayout::*, kKeyActionCount> kMembers{
    &KeyLayout::left,  &KeyLayout::right, &KeyLayout::up,     &KeyLayout::down,
    &KeyLayout::punch, &KeyLayout::kick,  &KeyLayout::defend, &KeyLayout::jump};
// These words end the settings keys and are also what actionByWord matches, so renaming one
// orphans the entries already kept and the hint texts that use it. The word for the `defend`
// member is "block".
constexpr std::array<const char*, kKeyActionCount> kActionKeys{"left",  "right", "up",    "down",
                                                               "punch", "kick",  "block", "jump"};
constexpr std::array<const char*, kKeyActionCount> kActionNames{
    "MOVE LEFT", "MOVE RIGHT", "MOVE UP", "MOVE DOWN", "PUNCH", "KICK", "BLOCK", "JUMP"};
const std::array<KeyLayout, KeyBindings::kPlayers> kDefaults{KeyLayout{}, kSecondLayout};

std::array<KeyLayout, KeyBindings::kPlayers> g_layouts = kDefaults;
unsigned g_revision = 0;

// Swaps both layouts in one go and counts a change even when the keys are equal. It doesn't save,
// so callers that want the keys kept must call save() themselves.
void setLayouts(const std::array<KeyLayout, KeyBindings::kPlayers>& layouts) {
    g_layouts = layouts;
    ++g_revision;
}

// Goes through setLayouts rather than reset(), which would do nothing while the keys are fixed and
// would otherwise overwrite the player's kept keys.
[[maybe_unused]] const bool g_bindingsReset = engine::Resets::add([] {
    setLayouts(kDefaults);
    KeyBindings::fixedToDefaults = false;
});

[[nodiscard]] size_t clampedPlayer(int player) {
    return player >= 0 && player < KeyBindings::kPlayers ? static_cast<size_t>(player) : 0;
}

[[nodiscard]] KeyAction actionAt(int i) {
    return static_cast<KeyAction>(i);
}

// The settings key of a player's action: "keys_player1_punch".
[[nodiscard]] std::string settingsKey(int player, KeyAction action) {
    return "keys_player" + std::to_string(player + 1) + "_" + kActionKeys[static_cast<size_t>(action)];
}

// The kept key of one binding, or the default (with a message) when it is not a key that may be bound.
[[nodiscard]] Key keptKey(int player, KeyAction action) {
    const Key fallback = kDefaults[static_cast<size_t>(player)][action];
    const std::string key = settingsKey(player, action);
    const std::optional<std::string> name = engine::UserSettings::text(key);
    // A missing entry is normal and passes silently; only an entry that is present but unusable is
    // logged.
    if (!name) return fallback;
    const std::optional<Key> kept = engine::keyByName(*name);
    if (kept && !KeyBindings::reserved(*kept)) return *kept;
    engine::Log::info("settings: " + engine::UserSettings::place() + ": \"" + key + "\" is \"" + *name +
                      "\", not a key a player may bind; the default holds");
    return fallback;
}

// One set spans both layouts, so a key shared between the two players counts as a clash just like
// one used twice by the same player.
[[nodiscard]] bool boundTwice(const std::array<KeyLayout, KeyBindings::kPlayers>& layouts) {
    std::set<Key> seen;
    for (const KeyLayout& layout : layouts)
        for (const Key key : layout.keys())
            if (!seen.insert(key).second) return true;
    return false;
}
}  // namespace

bool KeyLayout::holds(Key key) const {
    const std::array<Key, kKeyActionCount> all = keys();
    return std::find(all.begin(), all.end(), key) != all.end();
}

Key& KeyLayout::operator[](KeyAction action) {
    return this->*kMembers[static_cast<size_t>(action)];
}

Key KeyLayout::operator[](KeyAction action) const {
    return this->*kMembers[static_cast<size_t>(action)];
}

namespace KeyBindings {

const KeyLayout& layout(int player) {
    return g_layouts[clampedPlayer(player)];
}

const KeyLayout& defaults(int player) {
    return kDefaults[clampedPlayer(player)];
}

// Because no key is bound twice, the first match is the only one.
std::optional<Holder> holder(Key key) {
    for (int p = 0; p < kPlayers; ++p)
        for (int a = 0; a < kKeyActionCount; ++a)
            if (layout(p)[actionAt(a)] == key) return Holder{p, actionAt(a)};
    return std::nullopt;
}

// The range tests lean on the numeric order of engine::Key: F1 to F15 must be contiguous, and
// every value from JoystickButton0 upwards is refused.
bool reserved(Key key) {
    const int k = static_cast<int>(key);
    const bool functionKey = k >= static_cast<int>(Key::F1) && k <= static_cast<int>(Key::F15);
    return key == Key::Escape || key == Key::Return || key == Key::Enter || functionKey ||
           k >= static_cast<int>(Key::JoystickButton0);
}

BindResult bind(int player, KeyAction action, Key key) {
    if (fixedToDefaults) return BindResult::Fixed;
    if (reserved(key)) return BindResult::Reserved;
    KeyLayout& keys = g_layouts[clampedPlayer(player)];
    // Must come before the holder() test, which would find this very binding and answer Taken.
    // With the defaults, player one's punch set to Z gives Bound with no new revision, X gives
    // Taken because kick holds it, and Q is stored and saved.
    if (keys[action] == key) return BindResult::Bound;
    if (holder(key)) return BindResult::Taken;
    keys[action] = key;
    ++g_revision;
    save();
    return BindResult::Bound;
}

void reset() {
    if (fixedToDefaults) return;
    setLayouts(kDefaults);
    save();
}

std::string playerName(int player) {
    return player == 1 ? "PLAYER TWO" : "PLAYER ONE";
}

std::string actionName(KeyAction action) {
    return kActionNames[static_cast<size_t>(action)];
}

std::optional<KeyAction> actionByWord(std::string_view word) {
    for (int a = 0; a < kKeyActionCount; ++a)
        if (kActionKeys[static_cast<size_t>(a)] == word) return actionAt(a);
    return std::nullopt;
}

std::string keyLabel(Key key) {
    return capitals(std::string(engine::keyName(key)));
}

void load() {
    if (fixedToDefaults) return;
    // The candidate is built apart and checked as a whole, since a single kept key can clash with
    // a default: if only player one's punch is kept, as X, it collides with his default kick and
    // the entire set is refused.
    std::array<KeyLayout, kPlayers> kept = kDefaults;
    for (int p = 0; p < kPlayers; ++p)
        for (int a = 0; a < kKeyActionCount; ++a)
            kept[static_cast<size_t>(p)][actionAt(a)] = keptKey(p, actionAt(a));
    if (boundTwice(kept)) {
        engine::Log::info("settings: " + engine::UserSettings::place() +
                          ": the kept keys bind one key twice; the default keys hold");
        return;
    }
    setLayouts(kept);
}

unsigned revision() {
    return g_revision;
}

// Writes an entry for every action, defaults included, under the same settingsKey names that
// load() reads back.
void save() {
    for (int p = 0; p < kPlayers; ++p)
        for (int a = 0; a < kKeyActionCount; ++a)
            engine::UserSettings::setText(settingsKey(p, actionAt(a)),
                                          std::string(engine::keyName(layout(p)[actionAt(a)])));
}

}  // namespace KeyBindings
}  // namespace game
