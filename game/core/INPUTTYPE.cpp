// Registers the INPUTTYPE value names for data.
#include "game/core/INPUTTYPE.h"

#include "engine/Reflection.h"

namespace game {
namespace {
[[maybe_unused]] const bool g_registered =
    engine::registerEnum<INPUTTYPE>("INPUTTYPE", {{"KEYBOARD", INPUTTYPE::KEYBOARD},
                                                  {"JOYPAD", INPUTTYPE::JOYPAD},
                                                  {"TOUCHSCREEN", INPUTTYPE::TOUCHSCREEN}});
}  // namespace
}  // namespace game
