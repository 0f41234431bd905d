// PlayerSpawnPoint: creates the player character at its own position when the level starts: the one
// chosen on the selection screen, else its default.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {
class Template;
}

namespace game {

class PlayerSpawnPoint : public engine::Behaviour {
public:
    /// The character used when none has been chosen (scenes played on their own).
    std::shared_ptr<engine::Template> defaultPlayerPrefab;
    [[nodiscard]] std::shared_ptr<engine::Template> defaultPrefab() const { return defaultPlayerPrefab; }
    /// Says what a template that cannot be a fighter lacks.
    void setDefaultPrefab(std::shared_ptr<engine::Template> prefab);

    /// Spawns the chosen character, else the default, else logs that there is none.
    void onCreate() override;

private:
    /// Creates the template with its own rotation, then moves it to this spawn point.
    void loadPlayer(const engine::Template& playerPrefab);
};

}  // namespace game
