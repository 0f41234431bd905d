// The boss bar asks the enemy registry each frame rather than hearing events: a boss comes on with his
// wave and leaves by death, the kill box or a scene load, and looking covers every way at the cost of a
// pass over a handful of enemies.
#include "game/ui/BossBar.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/enemy/EnemyManager.h"
#include "game/core/Capitals.h"

namespace game {

KNOCKABOUT_REFLECT(BossBar, engine::Behaviour) {
    t.field("panel", &BossBar::panel);
    t.field("HpSlider", &BossBar::HpSlider);
    t.field("nameField", &BossBar::nameField);
}

void BossBar::onStart() {
    show(false);
}

void BossBar::onUpdate() {
    const EnemyActions* boss = livingBoss();
    show(boss != nullptr);
    if (!boss) return;
    const HealthSystem* health = boss->entity().get<HealthSystem>();
    if (HpSlider && health && health->MaxHp > 0)
        HpSlider->setValue(static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp));
    if (nameField) nameField->text = capitals(boss->enemyName);
}

const EnemyActions* BossBar::livingBoss() {
    for (const engine::Ref<engine::Entity>& enemy : EnemyManager::enemyList) {
        const EnemyActions* actions = enemy ? enemy->get<EnemyActions>() : nullptr;
        if (actions && actions->isBoss && !actions->isDead && enemy->activeInHierarchy() &&
            !enemy->markedForDestroy())
            return actions;
    }
    return nullptr;
}

void BossBar::show(bool on) {
    if (panel && panel->activeSelf() != on) panel->setActive(on);
}

}  // namespace game
