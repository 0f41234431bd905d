// A help panel that stays for a few seconds and then slides up out of view; it removes itself at once
// when touch controls are in use.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace game {

class InputManager;

class UIHelpText : public engine::Behaviour {
public:
    /// How long the panel stays before sliding away, seconds.
    float MenuDisplayTime = 7.0f;
    /// How long the slide takes, seconds.
    float LerpTime = 2.0f;
    /// Consulted for touch input; the scene's input manager, found at start.
    engine::Ref<InputManager> inputmanager;
    /// Destroy the panel's object after the slide.
    bool DestroyOnFinish = true;

    /// Finds the input manager and starts the slide's wait.
    void onStart() override;
    /// Removes the panel while touch input is on.
    void onUpdate() override;

private:
    /// Waits `delay` seconds, then slides the panel up by its own height.
    engine::Routine HideMenu(float delay);
};

}  // namespace game
