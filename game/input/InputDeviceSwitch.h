// Sits beside the input manager and switches devices on use, so the game is playable on desktops as well
// as phones: a key press brings the keyboard in, a joypad button or stick the joypad, a touch the touch
// controls. It keeps at most one of the keyboard and joypad readers on: with both on, the idle stick's
// (0, 0) would be the frame's last vector and cancel the keyboard's.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/Input.h"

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
    /// The device used this frame, if any: a touch, a joypad button or stick, a key press.
    [[nodiscard]] static std::optional<engine::InputDevice> deviceUsedThisFrame();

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
};

}  // namespace game
