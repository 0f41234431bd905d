// Registers the INPUTACTION value names for data.
#include "game/core/INPUTACTION.h"

#include "engine/Reflection.h"

namespace game {
namespace {
// Pairs each input action's name with its enumerator and hands the table to the engine's
// reflection while statics are initialised. The pairs carry no numbers of their own; those come
// from the header, where static_asserts pin them.
[[maybe_unused]] const bool g_registered =
    engine::registerEnum<INPUTACTION>("INPUTACTION", {{"NONE", INPUTACTION::NONE},
                                                      {"PUNCH", INPUTACTION::PUNCH},
                                                      {"KICK", INPUTACTION::KICK},
                                                      {"JUMP", INPUTACTION::JUMP},
                                                      {"DEFEND", INPUTACTION::DEFEND},
                                                      {"WEAPONATTACK", INPUTACTION::WEAPONATTACK}});
}  // namespace
}  // namespace game
