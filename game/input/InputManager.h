// Turns the keyboard, a joypad and the on-screen touch controls into the game's two input streams: a
// movement vector every frame and discrete actions on presses, both static events. It also shows and
// hides the touch-control screen, and holds the process-wide defend flag. Each player has streams and a
// defend flag of his own; the plain names are player one's. Player two, once joined, is read from his own
// device only: the keyboard's second layout or a joypad. Alone, a player reads every joypad at once; with
// two, each reads his own pad slot. Both players' keys come from KeyBindings.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Key.h"
#include "game/core/INPUTACTION.h"
#include "game/input/KeyBindings.h"

namespace game {

class UIManager;

class InputManager : public engine::Behaviour {
public:
    /// Players the input can tell apart.
    static constexpr int kMaxPlayers = 2;
    /// The movement stream's type: one vector, x right, y up (into depth).
    using InputEventHandler = engine::Event<engine::Vec2>;
    /// The action stream's type: one action.
    using CombatInputEventHandler = engine::Event<INPUTACTION>;

    /// Each player's defend key or button is held; read by his combat every frame.
    static inline std::array<bool, kMaxPlayers> defendKeysDown{};
    /// Each player's movement stream.
    static inline std::array<InputEventHandler, kMaxPlayers> movementStreams;
    /// Each player's action stream.
    static inline std::array<CombatInputEventHandler, kMaxPlayers> actionStreams;
    /// Reads every joypad at once, as a lone player does.
    static constexpr int kEveryPad = -1;
    /// Reads no joypad: a slot no pad ever holds.
    static constexpr int kNoPad = engine::kMaxPads;
    /// Each player's pad slot: player one's the one he last used alone (kEveryPad before he used one),
    /// player two's the one he joined or last switched to.
    static inline std::array<int, kMaxPlayers> padSlots{kEveryPad, kEveryPad};
    /// `player`'s own pad slot, which he reads once two play (alone he reads every pad): player one's a
    /// connected one while he has used none, player two's kNoPad while he is not on a joypad.
    [[nodiscard]] static int padOf(int player);
    /// Player one's defend flag.
    static inline bool& defendKeyDown = defendKeysDown[0];
    /// Player one's movement stream.
    static inline InputEventHandler& onInputEvent = movementStreams[0];
    /// Player one's action stream.
    static inline CombatInputEventHandler& onCombatInputEvent = actionStreams[0];

    /// Player `player`'s movement stream (player one's for a number out of range).
    [[nodiscard]] static InputEventHandler& movementStream(int player);
    /// Player `player`'s action stream (player one's for a number out of range).
    [[nodiscard]] static CombatInputEventHandler& actionStream(int player);
    /// Player `player`'s defend flag (player one's for a number out of range).
    [[nodiscard]] static bool defendHeld(int player);

    /// Read the keyboard each frame (forced off at start).
    bool UseKeyboardInput = false;
    /// Read the joypad each frame (forced off at start).
    bool UseJoypadInput = false;
    /// Show the touch controls (forced on at start).
    bool UseTouchScreenInput = true;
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
    /// Player two's movement vector.
    engine::Vec2 secondDir{0.0f};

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

    /// A layout's movement keys to a vector, then its action keys and its defend key, for `player`.
    void readKeyboard(const KeyLayout& keys, int player);
    /// The stick to a unit vector, then the action buttons and the defend button, for `player`.
    void readJoypad(int player);
    /// Player two's device, when he has joined, and his frame's last vector.
    void readSecondPlayer();
    /// The movement vector `player`'s readers write.
    [[nodiscard]] engine::Vec2& direction(int player) { return player == 0 ? dir : secondDir; }
};

}  // namespace game
