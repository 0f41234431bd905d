// An on-screen button of the touch controls: publishes one action when pressed and one when released;
// the defend button instead writes the input manager's defend flag every frame while held.
#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/INPUTACTION.h"

namespace game {

class UIButton : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    /// Published on press (NONE is published too; listeners ignore it).
    INPUTACTION actionDown = INPUTACTION::NONE;
    /// Published on release.
    INPUTACTION actionUp = INPUTACTION::NONE;
    /// This is the defend button: the defend flag follows it every frame.
    bool updateEveryFrame = false;

    /// Publishes actionDown; the button is held.
    void onPointerDown(const engine::PointerEvent& event) override;
    /// Publishes actionUp; the button is let go.
    void onPointerUp(const engine::PointerEvent& event) override;
    /// The defend button writes the defend flag.
    void onUpdate() override;
    /// A button hidden while held is no longer held.
    void onDisable() override;

    /// Whether the button is held.
    [[nodiscard]] bool isPressed() const { return pressed; }

private:
    /// The button is held.
    bool pressed = false;
    /// Pressed since the last update, held or not.
    bool pressedThisFrame_ = false;
};

}  // namespace game
