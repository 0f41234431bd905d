// The level's waves: starts them one after another, turns each cleared area into the gate to the next,
// keeps the camera inside the current area, and completes the level once every wave is cleared.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/level/EnemyWave.h"

namespace engine {
class Entity;
}

namespace game {

class EnemyWaveSystem : public engine::Behaviour {
public:
    /// How many enemies may engage the player at once.
    int MaxAttackers = 3;
    /// The waves, in the order they are fought.
    std::vector<EnemyWave> EnemyWaves;
    /// Index of the wave being fought; equal to the wave count once all are cleared.
    int currentWave = 0;
    /// Slow motion when the last enemy falls.
    bool activateSlowMotionOnLastHit = false;
    /// Length of that slow motion, seconds.
    float effectDuration = 1.5f;
    /// After the last wave load levelName instead of showing the level-complete screen.
    bool loadNewLevel = false;
    /// The scene loaded after the last wave when loadNewLevel is set.
    std::string levelName;
    /// Seconds the first wave's enemies stand still at the level's start, while its stage banner shows.
    float firstWaveDelay = 0.0f;

    /// Drops empty entries and hides every wave's enemies until their wave starts.
    void onCreate() override;
    /// Listens for destroyed units.
    void onEnable() override;
    /// Starts the first wave.
    void onStart() override;

    /// Opens the gate behind the cleared wave, closes the current area as a wall and points the camera at it.
    void UpdateAreaColliders();
    /// Brings the current wave's enemies in, standing still until their tactics are handed out: shortly
    /// after, or once firstWaveDelay has passed for the first wave.
    void StartNewWave();
    /// Takes `g` out of the current wave and moves on when the wave is cleared.
    void onUnitDestroy(engine::Entity* g);
    /// Every wave is cleared (true without waves).
    [[nodiscard]] bool allWavesCompleted() const;
    /// Hands out the enemies' tactics (a delayed call after a wave starts).
    void SetEnemyTactics();

private:
    /// Removes empty entries from every wave and deactivates the enemies listed.
    void DisableAllEnemies();
    /// Removes the members of a wave that cannot be enemies, with a data error each.
    void dropNonEnemies(size_t waveIndex);
    /// The wave at currentWave, or null when currentWave is out of range.
    [[nodiscard]] EnemyWave* wave(int index);
    /// Slow motion, fade, then the next scene or the level-complete screen.
    engine::Routine LevelCompleteRoutine();
};

}  // namespace game
