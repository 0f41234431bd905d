// HealthPickup: healing in reach, then the effect, the sound and the removal.
#include "game/player/HealthPickup.h"

#include <glm/geometric.hpp>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/PlayerSpawnPoint.h"
#include "game/core/ValueChecks.h"

namespace game {

// Polls the listed players in the late update and gives the hit points to the first one found
// closer than pickUpRange, after which the object destroys itself. The list is filled at start and
// grows through the join event. taken_ is set with the first gift and stops both the polling and
// later calls.
KNOCKABOUT_REFLECT(HealthPickup, engine::Behaviour) {
    t.property(
        "RestoreHP", [](const HealthPickup& p) { return p.RestoreHP; },
        [](HealthPickup& p, int hp) {
            setChecked("HealthPickup", "RestoreHP", p.RestoreHP, hp, 0, kMaxPoints);
        });
    t.field("pickupSFX", &HealthPickup::pickupSFX);
    t.field("pickupEffect", &HealthPickup::pickupEffect);
    t.field("pickUpRange", &HealthPickup::pickUpRange);
    t.field("Players", &HealthPickup::Players);
    t.method("AddHealthToPlayer", &HealthPickup::AddHealthToPlayer);
}

void HealthPickup::onEnable() {
    listen(PlayerSpawnPoint::onPlayerJoined, &HealthPickup::playerJoined);
}

// A player already added by the join event before this runs could be listed twice if the list were
// not cleared first.
void HealthPickup::onStart() {
    Players.clear();
    for (engine::Entity* p : entity().scene().findAllWithTag(Tags::Player)) Players.emplace_back(p);
}

// List order decides, not distance: with a reach of 1 and players at 0.9 and 0.4, the one listed
// first is healed. A distance of exactly 1 is out of reach.
void HealthPickup::onLateUpdate() {
    const engine::Vec3 here = transform().position();
    for (const engine::Ref<engine::Entity>& ref : Players) {
        if (taken_) return;
        engine::Entity* p = ref.get();
        // A player out of the fight (inactive) takes nothing where he fell.
        if (p && p->activeInHierarchy() && glm::distance(p->transform().position(), here) < pickUpRange)
            AddHealthToPlayer(p);
    }
}

// The method is also callable by name, so it checks taken_ itself. A player without a HealthSystem
// still uses the pickup up.
void HealthPickup::AddHealthToPlayer(engine::Entity* player) {
    if (taken_ || !player) return;
    taken_ = true;
    if (auto* health = player->get<HealthSystem>())
        health->AddHealth(RestoreHP);
    else
        engine::Log::info("no health system found on GameObject '" + player->name() + "'.");
    if (pickupEffect) entity().scene().spawn(pickupEffect.get(), transform().position());
    if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, transform().position());
    entity().scene().destroy(entity());
}

}  // namespace game
