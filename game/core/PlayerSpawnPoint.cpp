// PlayerSpawnPoint registration and spawning.
#include "game/core/PlayerSpawnPoint.h"

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameNames.h"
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

namespace {
// How far player two's lighter shade goes towards white.
constexpr float kLighterShade = 0.35f;
}  // namespace

void PlayerSpawnPoint::onCreate() {
    const std::shared_ptr<engine::Template> first =
        GlobalPlayerData::Player1Prefab ? GlobalPlayerData::Player1Prefab : defaultPlayerPrefab;
    if (!first) {
        engine::Log::info("Please assign a default player prefab in the  playerSpawnPoint");
        return;
    }
    loadPlayer(*first, transform().position());
    if (GlobalPlayerData::twoPlayers()) loadSecondPlayer(first);
}

engine::Entity* PlayerSpawnPoint::loadPlayer(const engine::Template& playerPrefab, engine::Vec3 position) {
    engine::Entity* player = entity().scene().spawn(&playerPrefab);
    if (player) player->transform().setPosition(position);
    return player;
}

void PlayerSpawnPoint::loadSecondPlayer(const std::shared_ptr<engine::Template>& first) {
    const std::shared_ptr<engine::Template> second =
        GlobalPlayerData::Player2Prefab ? GlobalPlayerData::Player2Prefab : first;
    engine::Entity* player = loadPlayer(*second, transform().position() + secondPlayerOffset);
    if (player) assignPlayer(*player, 1, second == first);
}

void PlayerSpawnPoint::assignPlayer(engine::Entity& fighter, int index, bool lighter) {
    engine::sendMessage(fighter, Messages::setPlayerIndex, index);
    if (!lighter) return;
    // See-through parts (the blob shadow) keep their look.
    for (engine::MeshRenderer* r : fighter.findAllInChildren<engine::MeshRenderer>()) {
        if (r->color.a < 1.0f) continue;
        r->color = engine::math::lerp(r->color, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, kLighterShade);
    }
}

}  // namespace game
