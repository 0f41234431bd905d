// The "GameOver" screen's controller: pulses its text through a gradient and restarts the level on the
// first punch, kick, primary click or Return press: a sound, a blinking button, a fade and a reload.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/animation/Gradient.h"
#include "game/core/INPUTACTION.h"

namespace engine {
class Text;
}

namespace game {

class UIFader;

class GameOverScrn : public engine::Behaviour {
public:
    /// The text whose colour pulses.
    engine::Ref<engine::Text> text;
    /// Colours over the pulse's position 0…1.
    engine::Gradient ColorTransition;
    /// Gradient units per second of game time.
    float speed = 3.5f;
    /// Covers the view before the reload.
    engine::Ref<UIFader> fader;
    /// A restart is pending; further presses do nothing.
    bool restartInProgress = false;

    /// Listens to the action stream while the screen is shown.
    void onEnable() override;
    /// The colour pulse, then the mouse and Return check.
    void onUpdate() override;

    /// Punch and kick restart; other actions are ignored.
    void InputEvent(INPUTACTION action);
    /// Starts a restart unless one is pending.
    void RestartLevel();
    /// Shows an advert, if one may come, then reloads the active scene (called by name, "RestartScene").
    void RestartScene();

    /// 0 → 1 → 0 with period 2.
    [[nodiscard]] static float pingPong(double v);
};

}  // namespace game
