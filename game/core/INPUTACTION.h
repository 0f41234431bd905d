// INPUTACTION: A discrete input action. Keyboard and joypad raise only PUNCH, KICK and JUMP; on-screen
// buttons any.
#pragma once

#include <cstdint>

namespace game {

/// A discrete input action. Keyboard and joypad raise only PUNCH, KICK and JUMP; on-screen buttons any.
enum class INPUTACTION : int32_t {
    NONE = 0,
    PUNCH = 1,
    KICK = 2,
    JUMP = 3,
    DEFEND = 4,
    WEAPONATTACK = 5,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(INPUTACTION::NONE) == 0);
static_assert(static_cast<int32_t>(INPUTACTION::PUNCH) == 1);
static_assert(static_cast<int32_t>(INPUTACTION::KICK) == 2);
static_assert(static_cast<int32_t>(INPUTACTION::JUMP) == 3);
static_assert(static_cast<int32_t>(INPUTACTION::DEFEND) == 4);
static_assert(static_cast<int32_t>(INPUTACTION::WEAPONATTACK) == 5);

}  // namespace game
