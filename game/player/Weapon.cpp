// Weapon: wear, the break sound of the last landing swing, and the end state left behind.
#include "game/player/Weapon.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/core/ValueChecks.h"

namespace game {

KNOCKABOUT_RECORD(Weapon) {
    t.field("weaponName", &Weapon::weaponName);
    t.field("playerHandPrefab", &Weapon::playerHandPrefab);
    t.field("WeaponEndState", &Weapon::WeaponEndState);
    t.property(
        "timesToUse", [](const Weapon& w) { return w.timesToUse; },
        [](Weapon& w, int uses) {
            setChecked("Weapon", "timesToUse", w.timesToUse, uses, 0, Weapon::kMaxUses);
        });
    t.field("degenerateType", &Weapon::degenerateType);
    t.field("damageObject", &Weapon::damageObject);
    t.field("useSound", &Weapon::useSound);
    t.field("breakSound", &Weapon::breakSound);
}

void Weapon::useWeapon() {
    timesToUse = std::clamp(timesToUse - 1, 0, kMaxUses);
}

void Weapon::onHitSomething() {
    if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
    // The next swing is the last: when it lands, it sounds like breaking.
    if (timesToUse == 1 && damageObject) damageObject->hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
    // The end state goes where the hand model is; without one there is no place to leave it.
    if (!WeaponEndState || !playerHand) return;
    engine::Entity& hand = *playerHand;
    hand.scene().spawn(WeaponEndState.get(), hand.transform().position());
}

}  // namespace game
