// HUD portrait: an override sprite, so the image's own picture stays assigned underneath.
#include "game/ui/HUDPlayerPortrait.h"

#include "engine/Reflection.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalPlayerData.h"

namespace game {

KNOCKABOUT_REFLECT(HUDPlayerPortrait, engine::Behaviour) {
    t.field("playerPortrait", &HUDPlayerPortrait::playerPortrait);
    t.field("playerIndex", &HUDPlayerPortrait::playerIndex);
}

void HUDPlayerPortrait::onStart() {
    const std::string& second = GlobalPlayerData::Player2HUDPortrait;
    const std::string& picture =
        playerIndex == 1 && !second.empty() ? second : GlobalPlayerData::PlayerHUDPortrait;
    if (playerPortrait && !picture.empty()) playerPortrait->overrideSprite = picture;
}

}  // namespace game
