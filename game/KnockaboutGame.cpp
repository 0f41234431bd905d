// The game's front door. The game keeps its state in components, so the hooks hold little: game-wide
// start-up that belongs to no level goes here, not into a component's static initialiser.
#include "game/KnockaboutGame.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/core/GameNames.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelInit.h"
#include "game/input/KeyBindings.h"
#include "game/ui/CharSelection.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SavedVolumes.h"

namespace game {
namespace {
// Every level gets the pause menu; the selection screen has nothing to pause.
void addPauseMenu(engine::Engine& engine) {
    engine::Scene& scene = engine.scene();
    if (!scene.find<LevelInit>() || scene.find<CharSelection>() || scene.find<PauseMenu>()) return;
    if (const auto menu = engine::Assets::tryLoad<engine::Template>("PauseMenu")) scene.spawn(menu.get());
}
}  // namespace

// The settings are read (and kept by the asset cache) here, so their problems are told at start-up.
void KnockaboutGame::start(engine::Engine& /*engine*/) {
    static_cast<void>(engine::Assets::tryLoad<GameSettings>(ResourceNames::GameSettings));
    SavedVolumes::load();
    KeyBindings::load();
}

void KnockaboutGame::sceneLoaded(engine::Engine& engine, std::string_view /*sceneName*/) {
    addPauseMenu(engine);
}

void KnockaboutGame::shutdown(engine::Engine& /*engine*/) {}

}  // namespace game
