// GlobalPlayerData is cleared between test worlds; a real run keeps it until the process ends.
#include "game/core/GlobalPlayerData.h"

#include "engine/Assets.h"
#include "engine/Resets.h"

namespace game {
namespace {
[[maybe_unused]] const bool g_reset = engine::Resets::add([] {
    GlobalPlayerData::Player1Prefab.reset();
    GlobalPlayerData::PlayerHUDPortrait.clear();
    GlobalPlayerData::Player2Device = SecondDevice::None;
    GlobalPlayerData::Player2Prefab.reset();
    GlobalPlayerData::Player2HUDPortrait.clear();
});
}  // namespace
}  // namespace game
