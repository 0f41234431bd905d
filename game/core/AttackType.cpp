// Registers the AttackType value names for data.
#include "game/core/AttackType.h"

#include "engine/Reflection.h"

namespace game {
namespace {
// Pairs each enumerator with its spelling by calling registerEnum once, while the program's static
// objects are initialised. The bool serves only to give that call an initialiser to run in, hence
// maybe_unused. An enumerator added to the header needs its own pair here.
[[maybe_unused]] const bool g_registered =
    engine::registerEnum<AttackType>("AttackType", {{"Default", AttackType::Default},
                                                    {"SoftPunch", AttackType::SoftPunch},
                                                    {"MediumPunch", AttackType::MediumPunch},
                                                    {"KnockDown", AttackType::KnockDown},
                                                    {"SoftKick", AttackType::SoftKick},
                                                    {"HardKick", AttackType::HardKick},
                                                    {"SpecialMove", AttackType::SpecialMove},
                                                    {"DeathBlow", AttackType::DeathBlow}});
}  // namespace
}  // namespace game
