// Registers the ENEMYTACTIC value names for data.
#include "game/core/ENEMYTACTIC.h"

#include "engine/Reflection.h"

namespace game {
namespace {
// Registers the five enumerator names with the engine's reflection as a side effect of
// initialising a constant, so no function here has to be called. An enumerator added to the header
// needs its own pair here.
[[maybe_unused]] const bool g_registered =
    engine::registerEnum<ENEMYTACTIC>("ENEMYTACTIC", {{"ENGAGE", ENEMYTACTIC::ENGAGE},
                                                      {"KEEPCLOSEDISTANCE", ENEMYTACTIC::KEEPCLOSEDISTANCE},
                                                      {"KEEPMEDIUMDISTANCE", ENEMYTACTIC::KEEPMEDIUMDISTANCE},
                                                      {"KEEPFARDISTANCE", ENEMYTACTIC::KEEPFARDISTANCE},
                                                      {"STANDSTILL", ENEMYTACTIC::STANDSTILL}});
}  // namespace
}  // namespace game
