// Registers the DEGENERATETYPE value names for data.
#include "game/core/DEGENERATETYPE.h"

#include "engine/Reflection.h"

namespace game {
namespace {
[[maybe_unused]] const bool g_registered = engine::registerEnum<DEGENERATETYPE>(
    "DEGENERATETYPE", {{"DEGENERATEONUSE", DEGENERATETYPE::DEGENERATEONUSE},
                       {"DEGENERATEONHIT", DEGENERATETYPE::DEGENERATEONHIT}});
}  // namespace
}  // namespace game
