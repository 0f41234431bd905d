// The keyboard keys each player's actions are bound to: the one place the input readers, the device
// switch and the controls page read. The defaults are the two layouts the game ships with; a player's
// remaps are kept in the user settings ("keys_player1_punch": "q"), one key never bound twice.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace game {

/// What a player's key does.
enum class KeyAction { Left, Right, Up, Down, Punch, Kick, Block, Jump };
inline constexpr int kKeyActionCount = 8;

/// One player's keys on the keyboard.
struct KeyLayout {
    engine::Key left = engine::Key::Left;
    engine::Key right = engine::Key::Right;
    engine::Key up = engine::Key::Up;
    engine::Key down = engine::Key::Down;
    engine::Key punch = engine::Key::Z;
    engine::Key kick = engine::Key::X;
    engine::Key defend = engine::Key::C;
    engine::Key jump = engine::Key::Space;

    /// Its eight keys, in KeyAction order.
    [[nodiscard]] std::array<engine::Key, kKeyActionCount> keys() const {
        return {left, right, up, down, punch, kick, defend, jump};
    }
    /// Whether `key` is one of this layout's.
    [[nodiscard]] bool holds(engine::Key key) const;
    /// The key bound to `action`.
    [[nodiscard]] engine::Key& operator[](KeyAction action);
    [[nodiscard]] engine::Key operator[](KeyAction action) const;
};

/// Player two's default keys: none of them is player one's.
inline constexpr KeyLayout kSecondLayout{engine::Key::A, engine::Key::D, engine::Key::W, engine::Key::S,
                                         engine::Key::F, engine::Key::G, engine::Key::H, engine::Key::R};

namespace KeyBindings {

inline constexpr int kPlayers = 2;

/// The player and action a key is bound to.
struct Holder {
    int player = 0;
    KeyAction action = KeyAction::Left;
};

/// What became of a request to bind a key.
enum class BindResult { Bound, Taken, Reserved, Fixed };

/// The keys in force for `player` (player one's for a number out of range).
[[nodiscard]] const KeyLayout& layout(int player);
/// The keys `player` starts with.
[[nodiscard]] const KeyLayout& defaults(int player);
/// Who holds `key`, if anyone.
[[nodiscard]] std::optional<Holder> holder(engine::Key key);
/// Whether `key` may not be bound: the menus' keys (Escape, Return), the function keys, anything that is
/// not on the keyboard.
[[nodiscard]] bool reserved(engine::Key key);
/// Binds `key` to `player`'s `action` and keeps it; a key bound elsewhere or reserved is refused, and
/// nothing changes while the keys are fixed.
BindResult bind(int player, KeyAction action, engine::Key key);
/// Every player's defaults again, kept.
void reset();
/// A player's name for the page and its messages ("PLAYER ONE").
[[nodiscard]] std::string playerName(int player);
/// An action's name for the page and its messages ("PUNCH").
[[nodiscard]] std::string actionName(KeyAction action);
/// The action whose word in the settings (and in hint texts) is `word` ("punch"), if any.
[[nodiscard]] std::optional<KeyAction> actionByWord(std::string_view word);
/// A key's name as the page shows it ("Z", "LEFT").
[[nodiscard]] std::string keyLabel(engine::Key key);

/// Counts every change of the keys in force, so what shows them knows when to look again.
[[nodiscard]] unsigned revision();

/// Reads the kept keys; a broken entry is reported and the default kept, and keys bound twice leave
/// every default in force.
void load();
/// Keeps every player's keys.
void save();

/// Recorded, replayed and bot runs keep the default keys, and the page sets none: recordings hold raw
/// keys, so a replay reads them as they were meant only with the keys and page of the recorded run, and
/// the bot presses the defaults.
inline bool fixedToDefaults = false;

}  // namespace KeyBindings
}  // namespace game
