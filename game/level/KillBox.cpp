// Kill volume. A living enemy that falls in is reported destroyed first, as a death would, so its wave
// can still be cleared. With two players, one who falls in while the other fights on is down, not gone.
#include "game/level/KillBox.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/enemy/EnemyManager.h"
#include "game/ui/UIManager.h"

namespace game {

KNOCKABOUT_REFLECT(KillBox, engine::Behaviour) {
    t.field("RestartOnPlayerKill", &KillBox::RestartOnPlayerKill);
    t.field("RestartOnEnemyKill", &KillBox::RestartOnEnemyKill);
}

namespace {
/// Length of the fade before the reload, seconds of game time.
constexpr float kRestartFade = 0.7f;
}  // namespace

void KillBox::onTriggerEnter(engine::Collider& other) {
    engine::Entity& victim = other.entity();
    if (victim.compareTag(Tags::Player) && fallsOutOfTheFight(victim)) return;
    if (RestartOnPlayerKill && victim.compareTag(Tags::Player)) startRoutine(RestartRoutine());
    if (RestartOnEnemyKill && victim.compareTag(Tags::Enemy)) startRoutine(RestartRoutine());
    // A second collider of the same enemy, or an enemy already dead, must not report it again.
    EnemyActions* enemy = victim.get<EnemyActions>();
    if (enemy && !enemy->isDead && !victim.markedForDestroy()) enemy->DestroyUnit();
    victim.scene().destroy(victim);
}

bool KillBox::fallsOutOfTheFight(engine::Entity& player) {
    if (!GlobalPlayerData::twoPlayers()) return false;
    HealthSystem* health = player.get<HealthSystem>();
    const std::vector<engine::Entity*> fighting = EnemyManager::playersInTheFight();
    const bool othersFight =
        std::any_of(fighting.begin(), fighting.end(), [&](auto* p) { return p != &player; });
    if (!health || !othersFight) return false;
    // A fall like any death: he leaves the fight and may come back.
    if (health->currentHp() > 0) health->SubstractHealth(health->currentHp());
    return true;
}

engine::Routine KillBox::RestartRoutine() {
    engine::Engine::current().prepareScene(engine::Engine::current().activeSceneName());
    if (UIManager* ui = entity().scene().find<UIManager>()) {
        if (ui->UI_fader) ui->UI_fader->Fade(UIFader::FADE::FadeOut, kRestartFade, 0.0f);
        co_await engine::seconds(kRestartFade);
    }
    engine::Engine& engine = engine::Engine::current();
    engine.requestSceneLoad(engine.activeSceneName());
}

}  // namespace game
