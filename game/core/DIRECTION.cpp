// Registers the DIRECTION value names for data.
#include "game/core/DIRECTION.h"

#include "engine/Reflection.h"

namespace game {
namespace {
[[maybe_unused]] const bool g_registered =
    engine::registerEnum<DIRECTION>("DIRECTION", {{"Right", DIRECTION::Right},
                                                  {"Left", DIRECTION::Left},
                                                  {"Up", DIRECTION::Up},
                                                  {"Down", DIRECTION::Down}});
}  // namespace
}  // namespace game
