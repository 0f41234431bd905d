// The run's outcome, read from the game as a player would notice it: enemies going down, the hand pointer
// sending the player on, the level-complete and game-over screens.
#include "app/RunOutcome.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/ads/Ads.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/player/PlayerCombat.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {
// Seconds of real time an end screen (game over, level complete) shows, with no advert over it, before a
// run that ends there stops: it has faded in by then, so the last frame shows it.
constexpr double kEndScreenSeconds = 3.0;

// Follows one screen: the real time since which it has shown (-1: not now).
void follow(bool showing, double now, double& shownAt) {
    if (!showing)
        shownAt = -1.0;
    else if (shownAt < 0.0)
        shownAt = now;
}

bool shownLongEnough(double shownAt, double now) {
    return shownAt >= 0.0 && now >= shownAt + kEndScreenSeconds;
}
}  // namespace

RunOutcome::RunOutcome(bool gameOverEnds, bool completeEnds)
    : gameOverEnds_(gameOverEnds),
      completeEnds_(completeEnds),
      unitDestroyed_(game::EnemyActions::OnUnitDestroy.subscribe(this, &RunOutcome::onUnitDestroy)),
      healthChanged_(game::HealthSystem::onHealthChange.subscribe(this, &RunOutcome::onHealthChange)) {}

const char* RunOutcome::name(Outcome outcome) {
    switch (outcome) {
        case Outcome::LevelComplete:
            return "level_complete";
        case Outcome::GameOver:
            return "game_over";
        case Outcome::Quit:
            return "quit";
        case Outcome::Timeout:
            return "timeout";
        case Outcome::None:
            break;
    }
    return "none";
}

void RunOutcome::onUnitDestroy(engine::Entity* /*unit*/) {
    ++enemiesDefeated_;
}

void RunOutcome::onHealthChange(float /*fraction*/, engine::Entity* unit) {
    if (!unit || !unit->compareTag(game::Tags::Player)) return;
    int& hp = game::PlayerCombat::playerIndexOf(*unit) == 1 ? secondPlayerHp_ : playerHp_;
    if (const auto* health = unit->get<game::HealthSystem>()) hp = health->CurrentHp;
}

void RunOutcome::end(Outcome outcome) {
    if (finished_) return;
    finished_ = true;
    outcome_ = outcome;
}

void RunOutcome::quit() {
    if (lastLevelDone_)
        end(Outcome::LevelComplete);
    else
        end(gameOverShown_ ? Outcome::GameOver : Outcome::Quit);
}

void RunOutcome::afterFrame(engine::Engine& engine) {
    if (finished_) return;
    watchPlayer(engine);
    watchWaves(engine);
    gameOverShown_ = gameOverShowing(engine);
    follow(gameOverShown_, engine.clock().realTime, gameOverShownAt_);
    watchCompleteScreen(engine);
    if (gameOverEnds_ && shownLongEnough(gameOverShownAt_, engine.clock().realTime)) end(Outcome::GameOver);
}

void RunOutcome::watchCompleteScreen(engine::Engine& engine) {
    if (!lastLevelDone_) return;
    const double now = engine.clock().realTime;
    follow(screenShowing(engine, game::ScreenNames::LevelComplete) && !engine::Ads::isShowing(), now,
           completeShownAt_);
    if (completeEnds_ && shownLongEnough(completeShownAt_, now)) end(Outcome::LevelComplete);
}

void RunOutcome::watchPlayer(engine::Engine& engine) {
    for (const engine::Entity* player : engine.scene().findAllWithTag(game::Tags::Player)) {
        const bool second = game::PlayerCombat::playerIndexOf(*player) == 1;
        std::string& fighter = second ? secondFighter_ : fighter_;
        int& hp = second ? secondPlayerHp_ : playerHp_;
        if (fighter != player->name()) fighter = player->name();
        if (hp < 0)
            if (const auto* health = player->get<game::HealthSystem>()) hp = health->CurrentHp;
        // One player: the first "Player" object is his, as it always was.
        if (!game::GlobalPlayerData::twoPlayers()) return;
    }
}

void RunOutcome::watchWaves(engine::Engine& engine) {
    game::EnemyWaveSystem* system = engine.scene().find<game::EnemyWaveSystem>();
    if (!system) return;
    // A new scene (a restart too) brings a new wave system that starts from its first wave.
    if (waves_.get() != system) {
        waves_ = engine::Ref<game::EnemyWaveSystem>(system);
        wavesSeen_ = system->currentWave;
        levelCounted_ = false;
    }
    if (system->currentWave > wavesSeen_) {
        wavesCleared_ += system->currentWave - wavesSeen_;
        wavesSeen_ = system->currentWave;
    }
    if (levelCounted_ || system->EnemyWaves.empty() || !system->allWavesCompleted()) return;
    levelCounted_ = true;
    ++levelsCompleted_;
    const bool lastLevel = !system->loadNewLevel || system->levelName.empty();
    if (lastLevel) lastLevelDone_ = true;
}

bool RunOutcome::gameOverShowing(engine::Engine& engine) {
    return engine.scene().find<game::UIManager>() && screenShowing(engine, game::ScreenNames::GameOver);
}

bool RunOutcome::screenShowing(engine::Engine& engine, const std::string& name) {
    const game::UIManager* ui = engine.scene().find<game::UIManager>();
    if (!ui) return true;
    for (const game::UI_Screen& screen : ui->UIMenus)
        if (screen.UI_Name == name && screen.UI_Gameobject && screen.UI_Gameobject->activeInHierarchy())
            return true;
    return false;
}

void RunOutcome::addTo(nlohmann::ordered_json& summary) const {
    summary["outcome"] = name(outcome_);
    summary["levels_completed"] = levelsCompleted_;
    summary["waves_cleared"] = wavesCleared_;
    summary["enemies_defeated"] = enemiesDefeated_;
    summary["player_hp"] = playerHp_;
    summary["fighter"] = fighter_;
    if (secondFighter_.empty()) return;
    summary["fighter2"] = secondFighter_;
    summary["player2_hp"] = secondPlayerHp_;
}

}  // namespace app
