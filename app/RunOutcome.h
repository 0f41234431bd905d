// How a run ended and what it achieved, gathered by watching the game's own events and objects: enemies
// destroyed, waves cleared, levels completed, the player's hit points and fighter, the game-over screen.
// It only reads; nothing here changes the game.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Engine;
class Entity;
}  // namespace engine

namespace game {
class EnemyWaveSystem;
}

namespace app {

/// How a run ended.
enum class Outcome { None, LevelComplete, GameOver, Quit, Timeout };

class RunOutcome {
public:
    /// `gameOverEnds`: the game-over screen ends the run (nobody is there to press punch).
    /// `completeEnds`: the run ends a moment after the last level is done (a person in a window stays on
    /// that screen until they close it).
    explicit RunOutcome(bool gameOverEnds, bool completeEnds = true);
    RunOutcome(const RunOutcome&) = delete;
    RunOutcome& operator=(const RunOutcome&) = delete;

    /// Looks at the world after a frame: waves, level completion, the game-over screen.
    void afterFrame(engine::Engine& engine);
    /// The run ended by itself (last level complete, or game over where that ends it).
    [[nodiscard]] bool finished() const { return finished_; }
    /// Ends the run for a reason from outside (the window closed, time ran out) unless it has ended.
    void end(Outcome outcome);
    /// The player left (closed the window, the game asked to quit): "level_complete" when the last level
    /// was done, "game_over" from the game-over screen, else "quit".
    void quit();
    [[nodiscard]] Outcome outcome() const { return outcome_; }
    /// The outcome's name in the summary ("level_complete", "game_over", "quit", "timeout").
    [[nodiscard]] static const char* name(Outcome outcome);

    [[nodiscard]] int levelsCompleted() const { return levelsCompleted_; }
    [[nodiscard]] int wavesCleared() const { return wavesCleared_; }
    [[nodiscard]] int enemiesDefeated() const { return enemiesDefeated_; }
    /// The player's hit points as last reported (-1 before any).
    [[nodiscard]] int playerHp() const { return playerHp_; }
    /// The fighter played last ("" before one appeared).
    [[nodiscard]] const std::string& fighter() const { return fighter_; }
    /// Player two's fighter ("" while one player plays) and hit points (-1 before any).
    [[nodiscard]] const std::string& secondFighter() const { return secondFighter_; }
    [[nodiscard]] int secondPlayerHp() const { return secondPlayerHp_; }

    /// Whether the "GameOver" screen shows.
    [[nodiscard]] static bool gameOverShowing(engine::Engine& engine);
    /// Whether the interface screen `name` shows; true for any name in a scene with no interface.
    [[nodiscard]] static bool screenShowing(engine::Engine& engine, const std::string& name);

    /// Adds outcome, levels_completed, waves_cleared, enemies_defeated, player_hp and fighter; with a
    /// player two also fighter2 and player2_hp.
    void addTo(nlohmann::ordered_json& summary) const;

private:
    /// OnUnitDestroy: one enemy fewer.
    void onUnitDestroy(engine::Entity* unit);
    /// onHealthChange: the player's hit points.
    void onHealthChange(float fraction, engine::Entity* unit);
    /// Counts the waves and the level the scene's wave system has finished since the last look.
    void watchWaves(engine::Engine& engine);
    /// Remembers the player's fighter and hit points.
    void watchPlayer(engine::Engine& engine);

    bool gameOverEnds_ = false;
    bool completeEnds_ = true;
    bool finished_ = false;
    /// The game-over screen showed after the last frame, and since when (real time; -1: not now).
    bool gameOverShown_ = false;
    double gameOverShownAt_ = -1.0;
    Outcome outcome_ = Outcome::None;
    int levelsCompleted_ = 0;
    int wavesCleared_ = 0;
    int enemiesDefeated_ = 0;
    int playerHp_ = -1;
    std::string fighter_;
    int secondPlayerHp_ = -1;
    std::string secondFighter_;
    /// The wave system being watched and how many of its waves were counted.
    engine::Ref<game::EnemyWaveSystem> waves_;
    int wavesSeen_ = 0;
    bool levelCounted_ = false;
    /// The last level is complete.
    bool lastLevelDone_ = false;
    /// Real time since which the level-complete screen has shown with no advert over it (-1: not now);
    /// the run ends a moment later, so the last frame shows it.
    double completeShownAt_ = -1.0;
    /// Follows the level-complete screen once the last level is done.
    void watchCompleteScreen(engine::Engine& engine);
    engine::Subscription unitDestroyed_;
    engine::Subscription healthChanged_;
};

}  // namespace app
