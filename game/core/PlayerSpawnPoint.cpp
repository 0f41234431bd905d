// PlayerSpawnPoint registration and spawning.
#include "game/core/PlayerSpawnPoint.h"

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/Roles.h"

namespace game {

KNOCKABOUT_REFLECT(PlayerSpawnPoint, engine::Behaviour) {
    t.property("defaultPlayerPrefab", &PlayerSpawnPoint::defaultPrefab, &PlayerSpawnPoint::setDefaultPrefab);
}

void PlayerSpawnPoint::setDefaultPrefab(std::shared_ptr<engine::Template> prefab) {
    if (prefab) checkTemplateRole("PlayerSpawnPoint", *prefab, kFighterRole);
    defaultPlayerPrefab = std::move(prefab);
}

void PlayerSpawnPoint::onCreate() {
    if (GlobalPlayerData::Player1Prefab)
        loadPlayer(*GlobalPlayerData::Player1Prefab);
    else if (defaultPlayerPrefab)
        loadPlayer(*defaultPlayerPrefab);
    else
        engine::Log::info("Please assign a default player prefab in the  playerSpawnPoint");
}

void PlayerSpawnPoint::loadPlayer(const engine::Template& playerPrefab) {
    engine::Entity* player = entity().scene().spawn(&playerPrefab);
    if (player) player->transform().setPosition(transform().position());
}

}  // namespace game
