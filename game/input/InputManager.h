// Turns the keyboard, a joypad and the on-screen touch controls into the game's two input streams: a
// movement vector every frame and discrete actions on presses, both static events. It also shows and
// hides the touch-control screen, and holds the process-wide defend flag.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/Key.h"
#include "game/core/INPUTACTION.h"

namespace game {

class UIManager;

class InputManager : public engine::Behaviour {
public:
    /// The defend key or button is held; read by the player's combat every frame.
    static inline bool defendKeyDown = false;
    /// The movement stream's type: one vector, x right, y up (into depth).
    using InputEventHandler = engine::Event<engine::Vec2>;
    /// The action stream's type: one action.
    using CombatInputEventHandler = engine::Event<INPUTACTION>;

    /// The movement stream.
    static inline InputEventHandler onInputEvent;
    /// The action stream.
    static inline CombatInputEventHandler onCombatInputEvent;

    /// Read the keyboard each frame (forced off at start).
    bool UseKeyboardInput = false;
    /// Read the joypad each frame (forced off at start).
    bool UseJoypadInput = false;
    /// Show the touch controls (forced on at start).
    bool UseTouchScreenInput = true;
    /// Keyboard: move left.
    engine::Key Left = engine::Key::Left;
    /// Keyboard: move right.
    engine::Key Right = engine::Key::Right;
    /// Keyboard: move up (into depth).
    engine::Key Up = engine::Key::Up;
    /// Keyboard: move down (towards the camera).
    engine::Key Down = engine::Key::Down;
    /// Keyboard: punch.
    engine::Key PunchKey = engine::Key::Z;
    /// Keyboard: kick.
    engine::Key KickKey = engine::Key::X;
    /// Keyboard: defend, while held.
    engine::Key DefendKey = engine::Key::C;
    /// Keyboard: jump.
    engine::Key JumpKey = engine::Key::Space;
    /// Joypad: punch.
    engine::Key JoypadPunch = engine::joystickButton(2);
    /// Joypad: kick.
    engine::Key JoypadKick = engine::joystickButton(3);
    /// Joypad: defend, while held.
    engine::Key JoypadDefend = engine::joystickButton(1);
    /// Joypad: jump, every frame while held.
    engine::Key JoypadJump = engine::joystickButton(0);
    /// The interface that owns the touch-control screen (found at start).
    engine::Ref<UIManager> _UIManager;
    /// The current movement vector, written by the readers and by the on-screen joystick.
    engine::Vec2 dir{0.0f};

    /// Publishes `dir` to the movement stream.
    static void InputEvent(engine::Vec2 dir);
    /// Publishes `action` to the action stream (the on-screen buttons call it).
    static void CombatInputEvent(INPUTACTION action);
    /// Sets the defend flag (the on-screen defend button).
    static void OnDefendButtonPress(bool state);
    /// The defend flag.
    [[nodiscard]] bool isDefendKeyDown() const { return defendKeyDown; }
    /// Publishes `dir` normalised and shows or hides the touch controls.
    void EnableDisableTouchScrn(bool state);

    /// Finds the interface and forces touch input on, keyboard and joypad off.
    void onStart() override;
    /// The readers that are on, then the touch step.
    void onUpdate() override;

    /// `v` divided by its length, or (0, 0) when it is (nearly) zero.
    [[nodiscard]] static engine::Vec2 normalised(engine::Vec2 v);

private:
    /// Whether this manager has shown the touch-control screen.
    bool TouchScreenActive = false;
    /// The touch step has reached the interface once.
    bool touchScreenSynced_ = false;

    /// Arrow keys to a vector, then the action keys and the defend key.
    void readKeyboard();
    /// The stick to a unit vector, then the action buttons and the defend button.
    void readJoypad();
};

}  // namespace game
