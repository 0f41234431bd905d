// Knockabout as the engine sees it: the one entry through which the app and the test world start the game.
// Each level's own components set the level up; what is game-wide, across scenes, starts and ends here.
#pragma once

#include "engine/Game.h"

namespace game {

class KnockaboutGame : public engine::Game {
public:
    /// Game-wide start-up, before the first scene loads.
    void start(engine::Engine& engine) override;
    /// Called after every scene load, with the scene's name.
    void sceneLoaded(engine::Engine& engine, std::string_view sceneName) override;
    /// Lets go of game-wide state when the engine goes.
    void shutdown(engine::Engine& engine) override;
};

}  // namespace game
