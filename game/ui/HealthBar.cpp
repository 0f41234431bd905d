// Health bars: a player bar hears only its player, an enemy bar only enemies. A scheduled hide is never
// cancelled, so the bar goes 2 s after any enemy's death even if another was hurt since, unless the bar
// follows the last hit. An enemy that leaves without dying (a kill box, a scene load under the kept
// interface) sends no last change, so the bar watches the one it shows.
#include "game/ui/HealthBar.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/player/PlayerCombat.h"

namespace game {

KNOCKABOUT_REFLECT(HealthBar, engine::Behaviour) {
    t.field("nameField", &HealthBar::nameField);
    t.field("HpSlider", &HealthBar::HpSlider);
    t.field("isPlayer", &HealthBar::isPlayer);
    t.field("playerIndex", &HealthBar::playerIndex);
    t.field("followsLastHit", &HealthBar::followsLastHit);
    t.method("HideOnDestroy", &HealthBar::HideOnDestroy);
}

namespace {
constexpr float kHideDelay = 2.0f;
}  // namespace

void HealthBar::onEnable() {
    listen(HealthSystem::onHealthChange, &HealthBar::UpdateHealth);
    listen(EnemyActions::OnHitTaken, &HealthBar::onEnemyHit);
}

void HealthBar::onStart() {
    if (HpSlider) HpSlider->entity().setActive(isPlayer);
}

void HealthBar::onUpdate() {
    if (isPlayer || !HpSlider || !HpSlider->entity().activeSelf()) return;
    const engine::Entity* enemy = shownEnemy_.get();
    if (!enemy || enemy->markedForDestroy() || !enemy->activeInHierarchy()) HideOnDestroy();
}

void HealthBar::UpdateHealth(float percentage, engine::Entity* GO) {
    if (isPlayer) {
        const bool mine =
            GO && GO->compareTag(Tags::Player) && PlayerCombat::playerIndexOf(*GO) == playerIndex;
        if (mine && HpSlider) HpSlider->setValue(percentage);
        return;
    }
    if (!GO || !GO->compareTag(Tags::Enemy)) return;
    // Every enemy reports its full hit points as it starts: an unhurt enemy is no last-hurt one to show.
    if (percentage >= 1.0f) return;
    showEnemy(percentage, GO);
}

void HealthBar::onEnemyHit(engine::Entity* enemy) {
    const HealthSystem* health = enemy ? enemy->get<HealthSystem>() : nullptr;
    if (isPlayer || !followsLastHit || !health || health->MaxHp <= 0) return;
    showEnemy(static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp), enemy);
}

void HealthBar::showEnemy(float percentage, engine::Entity* GO) {
    // A boss has a bar of his own across the top.
    const EnemyActions* enemy = GO->get<EnemyActions>();
    if (enemy && enemy->isBoss) return;
    shownEnemy_ = engine::Ref<engine::Entity>(GO);
    if (HpSlider) {
        HpSlider->entity().setActive(true);
        HpSlider->setValue(percentage);
    }
    if (nameField) nameField->text = enemy ? enemy->enemyName : std::string();
    if (percentage == 0.0f)
        schedule(DelayedCalls::HideOnDestroy, kHideDelay);
    else if (followsLastHit)
        cancelScheduled();
}

void HealthBar::HideOnDestroy() {
    if (HpSlider) HpSlider->entity().setActive(false);
    if (nameField) nameField->text.clear();
    shownEnemy_.reset();
}

}  // namespace game
