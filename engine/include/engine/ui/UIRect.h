// A UI rectangle, laid out inside its parent's rectangle (or its canvas): anchors pick a box of the
// parent, the pivot and anchored position place the rectangle relative to that box and sizeDelta is its
// size beyond the box. "World" positions of UI are screen pixels, y up (overlay canvases).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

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

    /// The nearest UIRect above this one (null under a canvas root).
    [[nodiscard]] UIRect* parentRect() const;
    /// The canvas this rectangle belongs to, or null.
    [[nodiscard]] Canvas* canvas() const;
    /// The rectangle in canvas units.
    [[nodiscard]] Rect canvasRect() const;
    /// The rectangle in screen pixels.
    [[nodiscard]] Rect screenRect() const;
    /// Width and height in canvas units.
    [[nodiscard]] Vec2 size() const { return canvasRect().size; }
    /// The pivot's world position (screen pixels, z 0).
    [[nodiscard]] Vec3 worldPosition() const;
    /// Moves the rectangle so its pivot lands on a world point (by changing anchoredPosition).
    void setWorldPosition(const Vec3& world);
    /// Re-parents this entity; with keepWorld the rectangle keeps its place and size on screen.
    void setParent(Entity* parent, bool keepWorld = true);

    /// The rectangle in canvas units for a parent rectangle (also canvas units).
    [[nodiscard]] Rect layoutIn(const Rect& parent) const;
    /// The parent's rectangle in canvas units and the canvas scale that apply to this rectangle.
    void parentFrame(Rect& parent, float& scale) const;
};

/// A screen point as a world point on the plane of `rect` (the on-screen joystick). Overlay canvases lie
/// on the screen, so it is the point itself; `camera` is for canvases seen through a camera.
bool screenPointToWorldPointInRectangle(const UIRect& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec3& worldPoint);

}  // namespace engine
