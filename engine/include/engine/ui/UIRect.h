// A UI rectangle, laid out inside its parent's rectangle (or its canvas): anchors pick a box of the
// parent, the pivot and anchored position place the rectangle relative to that box and sizeDelta is its
// size beyond the box. The entity's transform scale (x, y) then scales the rectangle about its pivot,
// children and their offsets included. "World" positions of UI are screen pixels, y up (overlay
// canvases).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Camera;
class Canvas;
class Entity;

class UIRect : public Component {
public:
    /// Lower-left anchor, as a fraction of the parent rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    /// Upper-right anchor.
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that anchoredPosition places, as a fraction of its size.
    Vec2 pivot{0.5f, 0.5f};
    /// Pivot offset from the anchor box's pivot point, canvas units.
    Vec2 anchoredPosition{0.0f};
    /// Size beyond the anchor box, canvas units (the plain size when both anchors are equal).
    Vec2 sizeDelta{100.0f, 100.0f};

    /// Where a rectangle sits: everything its layout and drawing need, worked out in one walk up.
    struct Placement {
        /// The rectangle in its parent's layout space, before any scale.
        Rect layout;
        /// From the parent's layout space to canvas units (the scales above).
        UiFrame parentToCanvas;
        /// From this rectangle's layout space to canvas units (its own scale included).
        UiFrame toCanvas;
        /// Screen pixels per canvas unit.
        float canvasScale = 1.0f;
    };

    /// The nearest UIRect above this one (null under a canvas root).
    [[nodiscard]] UIRect* parentRect() const;
    /// The canvas this rectangle belongs to, or null.
    [[nodiscard]] Canvas* canvas() const;
    /// The rectangle in canvas units, as drawn (scales applied).
    [[nodiscard]] Rect canvasRect() const;
    /// The rectangle in screen pixels, as drawn and hit (scales applied).
    [[nodiscard]] Rect screenRect() const;
    /// The rectangle in its parent's layout space, before any scale.
    [[nodiscard]] Rect layoutRect() const { return placement().layout; }
    /// Width and height in canvas units, before any scale (the size the layout gives it).
    [[nodiscard]] Vec2 size() const { return layoutRect().size; }
    /// The pivot's world position (screen pixels, z 0).
    [[nodiscard]] Vec3 worldPosition() const;
    /// Moves the rectangle so its pivot lands on a world point (by changing anchoredPosition).
    void setWorldPosition(const Vec3& world);
    /// Re-parents this entity; with keepWorld the rectangle keeps its place, size and scale on screen.
    void setParent(Entity* parent, bool keepWorld = true);

    /// The rectangle for a parent rectangle, both in the parent's layout space, before any scale.
    [[nodiscard]] Rect layoutIn(const Rect& parent) const;
    /// The entity's own scale about this rectangle's pivot, for its layout rectangle `layout`.
    [[nodiscard]] UiFrame ownFrame(const Rect& layout) const;
    /// This rectangle's placement under its parent (a canvas's own is the whole screen, unscaled).
    [[nodiscard]] Placement placement() const;
    /// The parent's layout rectangle, the map from it to canvas units and the canvas scale.
    void parentFrame(Rect& parent, UiFrame& toCanvas, float& canvasScale) const;
};

/// A screen point as a world point on the plane of `rect` (the on-screen joystick). Overlay canvases lie
/// on the screen, so it is the point itself; `camera` is for canvases seen through a camera.
bool screenPointToWorldPointInRectangle(const UIRect& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec3& worldPoint);

}  // namespace engine
