// Sits beside the input manager and switches devices on use, so the game is playable on desktops as well
// as phones: a key press brings the keyboard in, a joypad button or stick the joypad, a touch the touch
// controls. It keeps at most one of the keyboard and joypad readers on: with both on, the idle stick's
// (0, 0) would be the frame's last vector and cancel the keyboard's. With two players each switches only
// to a device the other does not hold, so no device moves two fighters: the keyboard's second layout and
// a free joypad are player two's to take (player one keeps the joypad he held when player two joined),
// touch stays player one's. Each joypad is a device of its own (InputManager::padSlots).
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/Input.h"
#include "game/core/GlobalPlayerData.h"

namespace game {

class InputManager;

class InputDeviceSwitch : public engine::Behaviour {
public:
    /// "auto" switches on use; "touch", "keyboard" or "joypad" keeps that device.
    std::string device = "auto";

    /// Picks the starting device (after the manager's own start-up has forced touch on).
    void onStart() override;
    /// Picks the starting device again once the machine's devices are known, then switches on use.
    void onUpdate() override;

    /// The device in use.
    [[nodiscard]] engine::InputDevice currentDevice() const { return current_; }
    /// Makes `d` the device in use: its reader or the touch controls on, the others off.
    void use(engine::InputDevice d);

    /// The device a setting names; none for "auto" or an unknown name.
    [[nodiscard]] static std::optional<engine::InputDevice> parseDevice(const std::string& name);
    /// The device used this frame, if any: a touch, a joypad button or stick, a key press. With two
    /// players, only what player one may take: the second layout's keys and the joypad are passed over.
    [[nodiscard]] static std::optional<engine::InputDevice> deviceUsedThisFrame();
    /// Whether the joypad's buttons or stick were used this frame.
    [[nodiscard]] static bool joypadUsedThisFrame();
    /// The device whose punch (or a joypad's A) went down this frame and may bring player two in: the
    /// second layout, or a joypad other than the one `first` (player one's manager) reads; none otherwise.
    /// A joypad found is noted as player two's for the join.
    [[nodiscard]] static SecondDevice joiningDevice(const InputManager* first);
    /// Whether a press of joypad button `button` on a free pad brings player two in: punch or A, not start,
    /// which pauses.
    [[nodiscard]] static bool joinsWith(engine::Key button);
    /// Player two's device after this frame's use: a joypad once used that player one does not hold (also
    /// another joypad than his own, which is then noted as his), the second layout once one of its keys is
    /// pressed.
    [[nodiscard]] static SecondDevice secondDeviceAfterUse(SecondDevice current, engine::InputDevice first);

private:
    /// The manager whose flags this sets (on the own object, else the scene's).
    engine::Ref<InputManager> manager_;
    /// The device in use.
    engine::InputDevice current_ = engine::InputDevice::TouchScreen;
    /// Whether devices switch on use.
    bool switching_ = true;
    /// The first update is still to come.
    bool firstUpdate_ = true;

    /// Sets the manager's three flags for the device in use.
    void apply();
    /// Moves player two to the device he used, dropping what the old one left behind.
    void switchSecondPlayer();
    /// While he plays alone, notes the joypad player one last used: he keeps it when player two joins.
    void notePlayerOnesPad() const;
};

}  // namespace game
