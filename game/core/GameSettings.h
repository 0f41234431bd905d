// GameSettings: the game-wide tuning asset "GameSettings" (Resources/GameSettings.json). It is loaded by
// name wherever it is needed, never cached across components.
#pragma once

#include "engine/Asset.h"

namespace game {

class GameSettings : public engine::Asset {
public:
    /// Global time scale at scene start; slow motion restores it.
    float timeScale = 1.0f;
    /// Target frame rate of the application.
    int framerate = 60;
    /// Whether the frame-rate counter is shown.
    bool showFPSCounter = false;
    /// Factor on every music volume.
    float MusicVolume = 0.7f;
    /// Factor on every sound-effect volume.
    float SFXVolume = 0.9f;
};

}  // namespace game
