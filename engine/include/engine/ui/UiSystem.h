// The UI service (frame step 5): hit-tests every pointer (the mouse and each touch) front to back against
// enabled pointer targets of active entities and sends enter, exit, down, up, click and drag. Drag and up
// go to the entity that received the down; a click is a down and an up on the same target. Each touch
// drives its own target, so a joystick and a button work at once. It also gives the renderer the
// visible elements of every canvas.
#pragma once

#include <map>
#include <vector>

#include "engine/Entity.h"
#include "engine/Ref.h"
#include "engine/Services.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Scene;

class UiSystem : public UiService {
public:
    /// Painting order: back to front (draw in this order), or front to back (hit testing).
    enum class Order { BackToFront, FrontToBack };

    void dispatchPointerEvents() override;

    /// Every element of every active canvas of the live scene, canvases by sort order.
    [[nodiscard]] static std::vector<UiElement> elements(Order order = Order::BackToFront);
    /// Collects elements of a scene into `out` (cleared first).
    static void collect(const Scene& scene, std::vector<UiElement>& out, Order order = Order::BackToFront);
    /// The entity of the front-most pointer target at a screen point, or null.
    [[nodiscard]] static Entity* hitTest(Vec2 screenPoint);

private:
    struct PointerState {
        Ref<Entity> hovered;
        Ref<Entity> pressed;
        Ref<Entity> clickTarget;
        Ref<Entity> dragTarget;
        bool isPressed = false;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
    };
    struct PointerSample {
        int id = -1;
        Vec2 position{0.0f};
        bool down = false;
        bool up = false;
        /// A lifted finger: it leaves what it was over.
        bool leaves = false;
    };

    void process(const PointerSample& p, PointerState& s, const std::vector<UiElement>& frontToBack);
    void lose(int id, PointerState& s);

    std::map<int, PointerState> pointers_;
};

}  // namespace engine
