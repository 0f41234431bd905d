// UNITSTATE: What a unit is doing; the player's is held in UnitState, an enemy's in its own field.
#pragma once

#include <cstdint>

namespace game {

/// What a unit is doing; the player's is held in UnitState, an enemy's in its own field.
enum class UNITSTATE : int32_t {
    IDLE = 0,
    WALK = 1,
    JUMPING = 2,
    LAND = 3,
    JUMPKICK = 4,
    PUNCH = 5,
    KICK = 6,
    ATTACK = 7,
    DEFEND = 8,
    HIT = 9,
    DEATH = 10,
    THROW = 11,
    PICKUPITEM = 12,
    KNOCKDOWN = 13,
    KNOCKDOWNGROUNDED = 14,
    GROUNDPUNCH = 15,
    GROUNDKICK = 16,
    GROUNDHIT = 17,
    STANDUP = 18,
    USEWEAPON = 19,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(UNITSTATE::IDLE) == 0);
static_assert(static_cast<int32_t>(UNITSTATE::WALK) == 1);
static_assert(static_cast<int32_t>(UNITSTATE::JUMPING) == 2);
static_assert(static_cast<int32_t>(UNITSTATE::LAND) == 3);
static_assert(static_cast<int32_t>(UNITSTATE::JUMPKICK) == 4);
static_assert(static_cast<int32_t>(UNITSTATE::PUNCH) == 5);
static_assert(static_cast<int32_t>(UNITSTATE::KICK) == 6);
static_assert(static_cast<int32_t>(UNITSTATE::ATTACK) == 7);
static_assert(static_cast<int32_t>(UNITSTATE::DEFEND) == 8);
static_assert(static_cast<int32_t>(UNITSTATE::HIT) == 9);
static_assert(static_cast<int32_t>(UNITSTATE::DEATH) == 10);
static_assert(static_cast<int32_t>(UNITSTATE::THROW) == 11);
static_assert(static_cast<int32_t>(UNITSTATE::PICKUPITEM) == 12);
static_assert(static_cast<int32_t>(UNITSTATE::KNOCKDOWN) == 13);
static_assert(static_cast<int32_t>(UNITSTATE::KNOCKDOWNGROUNDED) == 14);
static_assert(static_cast<int32_t>(UNITSTATE::GROUNDPUNCH) == 15);
static_assert(static_cast<int32_t>(UNITSTATE::GROUNDKICK) == 16);
static_assert(static_cast<int32_t>(UNITSTATE::GROUNDHIT) == 17);
static_assert(static_cast<int32_t>(UNITSTATE::STANDUP) == 18);
static_assert(static_cast<int32_t>(UNITSTATE::USEWEAPON) == 19);

}  // namespace game
