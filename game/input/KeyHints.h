// Texts that name the players' keys follow the keys in force: "{1 punch} punch" reads "Z punch" with the
// default keys and "Q punch" once player one has moved his punch to Q.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace game {

/// `format` with each "{P ACTION}" replaced by player P's key for ACTION, where P is 1 or 2 and ACTION is
/// left, right, up, down, punch, kick, block, jump, or move (the four moves: "Arrows", "WASD", or the four
/// keys up, left, down, right). Anything else in braces stays as it is.
[[nodiscard]] std::string describeKeys(std::string_view format);

/// A key's name in a hint: one letter in capitals ("Z"), a longer name with a capital first ("Space").
[[nodiscard]] std::string hintLabel(engine::Key key);

}  // namespace game
