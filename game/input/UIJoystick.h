// The on-screen joystick of the touch controls: the knob follows the finger inside the base, the input
// manager's movement vector takes the knob's direction, and on release the knob eases back to the centre.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class UIRect;
}

namespace game {

class InputManager;

class UIJoystick : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    /// The knob, moved inside the base.
    engine::Ref<engine::UIRect> handle;
    /// How far the knob may leave the base's centre, interface units.
    float radius = 40.0f;
    /// Rate of the knob's return to the centre, per second.
    float autoReturnSpeed = 8.0f;

    /// Finds the input manager, puts the knob under the base and starts its return.
    void onEnable() override;
    /// Eases the knob back to the centre while it is released.
    void onUpdate() override;
    /// Moves the knob to the finger and sets the movement vector.
    void onPointerDown(const engine::PointerEvent& event) override;
    /// The same as a press, without stopping a return.
    void onDrag(const engine::PointerEvent& event) override;
    /// Lets the knob return.
    void onPointerUp(const engine::PointerEvent& event) override;

    /// The knob's offset as a fraction of the radius, at most unit length.
    [[nodiscard]] engine::Vec2 Coordinates() const;

private:
    /// The knob is returning to the centre.
    bool returnToStartPos = true;
    /// The base.
    engine::Ref<engine::UIRect> parentRect;
    /// Receiver of the vector.
    engine::Ref<InputManager> inputmanager;

    /// Moves the knob to the event's point, kept within the radius; returns its offset from the centre.
    engine::Vec2 joystickOffset(const engine::PointerEvent& event);
    /// The input manager, looked up again when the one found at enable is gone.
    [[nodiscard]] InputManager* manager();
};

}  // namespace game
