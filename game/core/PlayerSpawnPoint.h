// PlayerSpawnPoint: creates the player character at its own position when the level starts: the one
// chosen on the selection screen, else its default; and beside him player two's, when two play.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine

namespace game {

class PlayerSpawnPoint : public engine::Behaviour {
public:
    /// The character used when none has been chosen (scenes played on their own).
    std::shared_ptr<engine::Template> defaultPlayerPrefab;
    [[nodiscard]] std::shared_ptr<engine::Template> defaultPrefab() const { return defaultPlayerPrefab; }
    /// Says what a template that cannot be a fighter lacks.
    void setDefaultPrefab(std::shared_ptr<engine::Template> prefab);

    /// Where player two starts, from this spawn point (behind player one, as levels run along -x).
    engine::Vec3 secondPlayerOffset{1.2f, 0.0f, -0.5f};

    /// Spawns the chosen character, else the default, else logs that there is none; then player two's.
    void onCreate() override;

    /// Makes `fighter` player `index`'s: his input, and a lighter shade when he wears player one's
    /// fighter.
    static void assignPlayer(engine::Entity& fighter, int index, bool lighter);

private:
    /// Creates the template with its own rotation, then moves it to `position`.
    engine::Entity* loadPlayer(const engine::Template& playerPrefab, engine::Vec3 position);
    /// Spawns player two's character (player one's when he chose none) beside player one.
    void loadSecondPlayer(const std::shared_ptr<engine::Template>& first);
};

}  // namespace game
