// Two-player HUD layout, applied whenever the screen that holds the HUD shows.
#include "game/ui/TwoPlayerHUD.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/ui/UIRect.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/PlayerSpawnPoint.h"

namespace game {

// Switches the HUD between its one-player and two-player arrangement by comparing the current
// player count with the one last laid out. The enemy bar's first placement is remembered so that
// it can be restored, while the come-back lines are refreshed every update.
KNOCKABOUT_REFLECT(TwoPlayerHUD, engine::Behaviour) {
    t.field("secondPlayer", &TwoPlayerHUD::secondPlayer);
    t.field("enemyBar", &TwoPlayerHUD::enemyBar);
    t.field("enemyBarTop", &TwoPlayerHUD::enemyBarTop);
    t.field("comeBackOne", &TwoPlayerHUD::comeBackOne);
    t.field("comeBackTwo", &TwoPlayerHUD::comeBackTwo);
}

void TwoPlayerHUD::onEnable() {
    layOut();
}

void TwoPlayerHUD::onUpdate() {
    if (laidOutForTwo_ != GlobalPlayerData::twoPlayers()) layOut();
    showComeBack();
}

void TwoPlayerHUD::showComeBack() {
    // With one player the spawn point stays null, which hides both lines below.
    const PlayerSpawnPoint* spawn =
        GlobalPlayerData::twoPlayers() ? entity().scene().find<PlayerSpawnPoint>() : nullptr;
    engine::Entity* lines[] = {comeBackOne.get(), comeBackTwo.get()};
    for (int i = 0; i < 2; ++i) {
        const bool show = spawn && spawn->mayComeBack(i);
        if (lines[i] && lines[i]->activeSelf() != show) lines[i]->setActive(show);
    }
}

void TwoPlayerHUD::layOut() {
    const bool two = GlobalPlayerData::twoPlayers();
    laidOutForTwo_ = two;
    if (secondPlayer) secondPlayer->setActive(two);
    engine::UIRect* bar = enemyBar.get();
    if (!bar) return;
    // Captured once, before the first move; capturing again while two play would record the
    // top-centre placement as the bar's own.
    if (!ownPlacement_)
        ownPlacement_ = Placement{bar->anchorMin, bar->anchorMax, bar->pivot, bar->anchoredPosition};
    // Anchors and pivot share the top-centre point, so an enemyBarTop of 14 gives an offset of
    // -14, 14 units below the edge.
    const Placement top{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -enemyBarTop}};
    const Placement& p = two ? top : *ownPlacement_;
    bar->anchorMin = p.anchorMin;
    bar->anchorMax = p.anchorMax;
    bar->pivot = p.pivot;
    bar->anchoredPosition = p.anchoredPosition;
}

}  // namespace game
