// Registers the UNITSTATE value names for data.
#include "game/core/UNITSTATE.h"

#include "engine/Reflection.h"

namespace game {
namespace {
// Pairs each listed UNITSTATE value with a text name in the reflection registry, as a side effect
// of initialising a namespace-scope constant, so no start-up code has to call it. The constant
// itself is not read in this file, hence the maybe_unused mark. The names are separate string
// literals: renaming an enumerator leaves its data name as it was, while editing a string changes
// the name that data must use. A value added to the enum has no name here until it gets its own
// row.
[[maybe_unused]] const bool g_registered =
    engine::registerEnum<UNITSTATE>("UNITSTATE", {{"IDLE", UNITSTATE::IDLE},
                                                  {"WALK", UNITSTATE::WALK},
                                                  {"JUMPING", UNITSTATE::JUMPING},
                                                  {"LAND", UNITSTATE::LAND},
                                                  {"JUMPKICK", UNITSTATE::JUMPKICK},
                                                  {"PUNCH", UNITSTATE::PUNCH},
                                                  {"KICK", UNITSTATE::KICK},
                                                  {"ATTACK", UNITSTATE::ATTACK},
                                                  {"DEFEND", UNITSTATE::DEFEND},
                                                  {"HIT", UNITSTATE::HIT},
                                                  {"DEATH", UNITSTATE::DEATH},
                                                  {"THROW", UNITSTATE::THROW},
                                                  {"PICKUPITEM", UNITSTATE::PICKUPITEM},
                                                  {"KNOCKDOWN", UNITSTATE::KNOCKDOWN},
                                                  {"KNOCKDOWNGROUNDED", UNITSTATE::KNOCKDOWNGROUNDED},
                                                  {"GROUNDPUNCH", UNITSTATE::GROUNDPUNCH},
                                                  {"GROUNDKICK", UNITSTATE::GROUNDKICK},
                                                  {"GROUNDHIT", UNITSTATE::GROUNDHIT},
                                                  {"STANDUP", UNITSTATE::STANDUP},
                                                  {"USEWEAPON", UNITSTATE::USEWEAPON}});
}  // namespace
}  // namespace game
