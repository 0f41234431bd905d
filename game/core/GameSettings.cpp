// GameSettings registration as a settings asset.
#include "game/core/GameSettings.h"

#include "engine/Reflection.h"

namespace game {

KNOCKABOUT_REFLECT(GameSettings, engine::Asset) {
    t.field("timeScale", &GameSettings::timeScale);
    t.field("framerate", &GameSettings::framerate);
    t.field("showFPSCounter", &GameSettings::showFPSCounter);
    t.field("MusicVolume", &GameSettings::MusicVolume);
    t.field("SFXVolume", &GameSettings::SFXVolume);
}

}  // namespace game
