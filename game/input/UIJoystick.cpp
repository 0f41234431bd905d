// The on-screen joystick.
#include "game/input/UIJoystick.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"
#include "game/input/InputManager.h"

namespace game {

// Pointer events place the knob and write the movement vector, and the per-frame update brings the
// knob home after release. The flag returnToStartPos passes control between them: a press clears
// it, a release sets it, and onUpdate clears it once the knob has arrived. Both sides write the
// manager's dir, a drag with the knob's direction and the return with zero.
KNOCKABOUT_REFLECT(UIJoystick, engine::Behaviour) {
    t.field("handle", &UIJoystick::handle);
    t.field("radius", &UIJoystick::radius);
    t.field("autoReturnSpeed", &UIJoystick::autoReturnSpeed);
}

void UIJoystick::onEnable() {
    inputmanager = engine::Engine::current().scene().find<InputManager>();
    returnToStartPos = true;
    if (handle) handle->setParent(&entity(), true);
    parentRect = entity().get<engine::UIRect>();
}

InputManager* UIJoystick::manager() {
    // The controls outlive a scene load with the interface, while each level brings its own manager.
    if (!inputmanager) inputmanager = engine::Engine::current().scene().find<InputManager>();
    return inputmanager.get();
}

void UIJoystick::onPointerDown(const engine::PointerEvent& event) {
    // Cleared before the knob moves, or onUpdate would keep pulling it back and zeroing dir under
    // a resting finger.
    returnToStartPos = false;
    onDrag(event);
}

void UIJoystick::onDrag(const engine::PointerEvent& event) {
    if (!handle) return;
    const engine::Vec2 offset = joystickOffset(event);
    handle->anchoredPosition = offset;
    if (InputManager* m = manager()) m->dir = InputManager::normalised(offset);
}

void UIJoystick::onPointerUp(const engine::PointerEvent& /*event*/) {
    returnToStartPos = true;
}

engine::Vec2 UIJoystick::joystickOffset(const engine::PointerEvent& event) {
    engine::Vec3 world(0.0f);
    if (parentRect &&
        engine::screenPointToWorldPointInRectangle(*parentRect, event.position, event.pressCamera, world))
        handle->setWorldPosition(world);
    // Reading the anchored position back turns the world point into an offset from the base. If
    // the projection failed, this is the knob's old offset. The caller has already checked handle.
    engine::Vec2 v = handle->anchoredPosition;
    // With radius 40, an offset of (60, 80) has length 100 and becomes (24, 32).
    if (glm::length(v) > radius) {
        v = InputManager::normalised(v) * radius;
        handle->anchoredPosition = v;
    }
    return v;
}

void UIJoystick::onUpdate() {
    if (!returnToStartPos || !handle) return;
    const engine::Vec2 p = handle->anchoredPosition;
    if (glm::length(p) > std::numeric_limits<float>::min()) {
        // At most all the way back in one frame: a long frame would otherwise throw the knob past the centre.
        const float step = std::min(autoReturnSpeed * engine::Time::delta(), 1.0f);
        // Takes a share of what remains, so the knob slows as it nears the centre: at speed 8, a
        // frame of 0.125 s or longer lands exactly on it.
        handle->anchoredPosition = p - p * step;
        if (InputManager* m = manager()) m->dir = engine::Vec2(0.0f);
    } else {
        returnToStartPos = false;
    }
}

engine::Vec2 UIJoystick::Coordinates() const {
    if (!handle) return engine::Vec2(0.0f);
    const engine::Vec2 p = handle->anchoredPosition;
    // A zero radius never reaches the division, since no length is below it.
    return glm::length(p) < radius ? p / radius : InputManager::normalised(p);
}

}  // namespace game
