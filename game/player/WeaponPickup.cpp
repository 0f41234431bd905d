// WeaponPickup: the range messages and the hand-over.
#include "game/player/WeaponPickup.h"

#include <glm/geometric.hpp>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/PlayerSpawnPoint.h"
#include "game/player/PlayerCombat.h"

namespace game {

// Each late update compares player distances with the reach and reserves the pickup for one player
// at a time through playerinRange. That reference decides who gets the in-range message and who
// may later get the out-of-range one. OnPickup runs separately from this test and ends by
// destroying the entity.
KNOCKABOUT_REFLECT(WeaponPickup, engine::Behaviour) {
    t.field("weapon", &WeaponPickup::weapon);
    t.field("SFX", &WeaponPickup::SFX);
    t.field("pickupEffect", &WeaponPickup::pickupEffect);
    t.field("pickUpRange", &WeaponPickup::pickUpRange);
    t.field("Players", &WeaponPickup::Players);
    t.field("playerinRange", &WeaponPickup::playerinRange);
    t.method("OnPickup", &WeaponPickup::OnPickup);
    t.method("GiveWeaponToPlayer", &WeaponPickup::GiveWeaponToPlayer);
}

void WeaponPickup::onEnable() {
    listen(PlayerSpawnPoint::onPlayerJoined, &WeaponPickup::playerJoined);
}

void WeaponPickup::onStart() {
    // Clearing first keeps a player already added by playerJoined from being listed twice when the
    // tag search finds him too.
    Players.clear();
    for (engine::Entity* p : entity().scene().findAllWithTag(Tags::Player)) Players.emplace_back(p);
}

void WeaponPickup::onLateUpdate() {
    const engine::Vec3 here = transform().position();
    for (const engine::Ref<engine::Entity>& ref : Players) {
        engine::Entity* p = ref.get();
        if (!p) continue;
        // A player out of the fight (inactive) holds no pickup where he fell.
        if (!p->activeInHierarchy()) {
            // Releasing the reservation here sends no out-of-range message, and lets another
            // player be told about the pickup.
            if (playerinRange.get() == p) playerinRange = nullptr;
            continue;
        }
        const float d = glm::distance(p->transform().position(), here);
        // With a reach of 1, a player at 0.9 is told once and one at 1.1 has left; at exactly 1.0
        // neither test passes, so nothing changes.
        if (d < pickUpRange && !playerinRange) {
            playerinRange = p;
            engine::sendMessage(*p, Messages::ItemInRange, &entity());
            return;
        }
        // Only the player that was told about the pickup is told that it left.
        if (d > pickUpRange && playerinRange.get() == p) {
            engine::sendMessage(*p, Messages::ItemOutOfRange, &entity());
            playerinRange = nullptr;
        }
    }
}

void WeaponPickup::OnPickup(engine::Entity* player) {
    if (pickedUp_) return;
    // Set before any effect, so a repeated message cannot spawn, play or equip twice.
    pickedUp_ = true;
    if (pickupEffect) entity().scene().spawn(pickupEffect.get(), transform().position());
    GlobalAudioPlayer::PlaySFX(SFX);
    GiveWeaponToPlayer(player);
    entity().scene().destroy(entity());
}

void WeaponPickup::GiveWeaponToPlayer(engine::Entity* player) {
    if (!player) return;
    if (auto* combat = player->get<PlayerCombat>()) combat->equipWeapon(weapon);
}

}  // namespace game
