// HUD portrait: an override sprite, so the image's own picture stays assigned underneath.
#include "game/ui/HUDPlayerPortrait.h"

#include "engine/Reflection.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalPlayerData.h"

namespace game {

KNOCKABOUT_REFLECT(HUDPlayerPortrait, engine::Behaviour) {
    t.field("playerPortrait", &HUDPlayerPortrait::playerPortrait);
}

void HUDPlayerPortrait::onStart() {
    if (playerPortrait && !GlobalPlayerData::PlayerHUDPortrait.empty())
        playerPortrait->overrideSprite = GlobalPlayerData::PlayerHUDPortrait;
}

}  // namespace game
