// The game's front door. The game keeps its state in components today, so the hooks hold nothing yet:
// game-wide start-up that belongs to no level goes here, not into a component's static initialiser.
#include "game/KnockaboutGame.h"

namespace game {

void KnockaboutGame::start(engine::Engine& /*engine*/) {}

void KnockaboutGame::sceneLoaded(engine::Engine& /*engine*/, std::string_view /*sceneName*/) {}

void KnockaboutGame::shutdown(engine::Engine& /*engine*/) {}

}  // namespace game
