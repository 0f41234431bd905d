// Range checks for game data. A value out of range is refused with a message (a data error at the file
// and path when it comes from data) and the field keeps what it had, so no rule of the game is broken by
// a number and no arithmetic on it overflows.
#pragma once

#include <string_view>

namespace game {

/// Hit points and damage: any sane content stays far below this, and sums of them fit an int.
inline constexpr int kMaxPoints = 1000000;

/// Whether `value` lies in [lo, hi] (and is a number); reports `what` of `owner` when not.
bool inRange(std::string_view owner, std::string_view what, double value, double lo, double hi);

/// Sets `field` to `value` when it lies in [lo, hi]; otherwise reports it and leaves `field` as it was.
template <class T>
void setChecked(std::string_view owner, std::string_view what, T& field, T value, double lo, double hi) {
    if (inRange(owner, what, static_cast<double>(value), lo, hi)) field = value;
}

}  // namespace game
