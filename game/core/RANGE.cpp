// Registers the RANGE value names for data.
#include "game/core/RANGE.h"

#include "engine/Reflection.h"

namespace game {
namespace {
[[maybe_unused]] const bool g_registered =
    engine::registerEnum<RANGE>("RANGE", {{"ATTACKRANGE", RANGE::ATTACKRANGE},
                                          {"CLOSERANGE", RANGE::CLOSERANGE},
                                          {"MIDRANGE", RANGE::MIDRANGE},
                                          {"FARRANGE", RANGE::FARRANGE}});
}  // namespace
}  // namespace game
