// The camera's jolts for blows and landings.
#include "game/core/CameraJolts.h"

#include "engine/Entity.h"
#include "engine/Transform.h"
#include "game/camera/CamShake.h"

namespace game {

namespace {
// Turns blows and landings into CamShake calls, with the strength taken from the blow's record or,
// for landings, from this constant.
constexpr float kLandingShake = 0.3f;
}  // namespace

void shakeForBlow(const DamageObject& d, engine::Vec3 target) {
    const engine::Entity* inflictor = d.inflictor.get();
    // Signed x offset from inflictor to target: 3 against 5 gives -2.
    CamShake::shakeMain(d.hitShake, inflictor ? target.x - inflictor->transform().position().x : 0.0f);
}

void shakeForLanding() {
    CamShake::shakeMain(kLandingShake);
}

}  // namespace game
