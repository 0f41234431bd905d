// AttackType: Category of an attack.
#pragma once

#include <cstdint>

namespace game {

/// Category of an attack.
enum class AttackType : int32_t {
    Default = 0,
    SoftPunch = 10,
    MediumPunch = 20,
    KnockDown = 30,
    SoftKick = 40,
    HardKick = 50,
    SpecialMove = 60,
    DeathBlow = 70,
};

// The numbers are part of the data contract (scenes may store them).
static_assert(static_cast<int32_t>(AttackType::Default) == 0);
static_assert(static_cast<int32_t>(AttackType::SoftPunch) == 10);
static_assert(static_cast<int32_t>(AttackType::MediumPunch) == 20);
static_assert(static_cast<int32_t>(AttackType::KnockDown) == 30);
static_assert(static_cast<int32_t>(AttackType::SoftKick) == 40);
static_assert(static_cast<int32_t>(AttackType::HardKick) == 50);
static_assert(static_cast<int32_t>(AttackType::SpecialMove) == 60);
static_assert(static_cast<int32_t>(AttackType::DeathBlow) == 70);

}  // namespace game
