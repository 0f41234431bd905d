// UI rectangle layout: anchors inside the parent rectangle, pivot and anchored position, sizeDelta, and
// the transform scales of the rectangles above about their pivots.
#include "engine/ui/UIRect.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

KNOCKABOUT_REFLECT(UIRect, Component) {
    t.field("anchorMin", &UIRect::anchorMin);
    t.field("anchorMax", &UIRect::anchorMax);
    t.field("pivot", &UIRect::pivot);
    t.field("anchoredPosition", &UIRect::anchoredPosition);
    t.field("sizeDelta", &UIRect::sizeDelta);
}

UIRect* UIRect::parentRect() const {
    for (Entity* e = entity().parent(); e; e = e->parent()) {
        if (e->get<Canvas>()) return nullptr;
        if (auto* r = e->get<UIRect>()) return r;
    }
    return nullptr;
}

Canvas* UIRect::canvas() const {
    return Canvas::of(entity());
}

void UIRect::parentFrame(Rect& parent, UiFrame& toCanvas, float& canvasScale) const {
    for (Entity* e = entity().parent(); e; e = e->parent()) {
        if (auto* c = e->get<Canvas>()) {
            parent = c->canvasRect();
            toCanvas = {};
            canvasScale = c->scaleFactor();
            return;
        }
        if (auto* r = e->get<UIRect>()) {
            const Placement p = r->placement();
            parent = p.layout;
            toCanvas = p.toCanvas;
            canvasScale = p.canvasScale;
            return;
        }
    }
    // Outside any canvas: lay out on the screen at scale 1.
    parent = {Vec2(0.0f), Screen::size()};
    toCanvas = {};
    canvasScale = 1.0f;
}

Rect UIRect::layoutIn(const Rect& parent) const {
    const Vec2 boxMin = parent.min + anchorMin * parent.size;
    const Vec2 boxSize = (anchorMax - anchorMin) * parent.size;
    const Vec2 size = boxSize + sizeDelta;
    const Vec2 pivotPoint = boxMin + boxSize * pivot + anchoredPosition;
    return {pivotPoint - size * pivot, size};
}

UiFrame UIRect::ownFrame(const Rect& layout) const {
    const Vec3& s = entity().transform().localScale();
    return UiFrame::about(layout.min + layout.size * pivot, Vec2(s.x, s.y));
}

UIRect::Placement UIRect::placement() const {
    Placement p;
    // A canvas's own rectangle is the whole screen, whatever its UIRect or scale says.
    if (auto* c = entity().get<Canvas>()) {
        p.layout = c->canvasRect();
        p.canvasScale = c->scaleFactor();
        return p;
    }
    Rect parent;
    parentFrame(parent, p.parentToCanvas, p.canvasScale);
    p.layout = layoutIn(parent);
    p.toCanvas = p.parentToCanvas * ownFrame(p.layout);
    return p;
}

Rect UIRect::canvasRect() const {
    const Placement p = placement();
    return p.toCanvas.apply(p.layout);
}

Rect UIRect::screenRect() const {
    if (auto* c = entity().get<Canvas>()) return {c->canvasRect().min * c->scaleFactor(), Screen::size()};
    const Placement p = placement();
    const Rect r = p.toCanvas.apply(p.layout);
    return {r.min * p.canvasScale, r.size * p.canvasScale};
}

Vec3 UIRect::worldPosition() const {
    if (entity().get<Canvas>()) {
        const Rect r = screenRect();
        const Vec2 p = r.min + r.size * pivot;
        return {p.x, p.y, 0.0f};
    }
    // The own scale leaves the pivot in place; only the scales above move it.
    const Placement p = placement();
    const Vec2 point = p.parentToCanvas.apply(p.layout.min + p.layout.size * pivot) * p.canvasScale;
    return {point.x, point.y, 0.0f};
}

void UIRect::setWorldPosition(const Vec3& world) {
    if (entity().get<Canvas>()) return;
    Rect parent;
    UiFrame toCanvas;
    float canvasScale = 1.0f;
    parentFrame(parent, toCanvas, canvasScale);
    // Under a collapsed parent every position lands on the same point: nothing to solve for.
    if (!toCanvas.invertible() || !(canvasScale > 0.0f)) return;
    const Vec2 target = toCanvas.unapply(Vec2(world.x, world.y) / canvasScale);
    const Vec2 boxMin = parent.min + anchorMin * parent.size;
    const Vec2 boxSize = (anchorMax - anchorMin) * parent.size;
    anchoredPosition = target - (boxMin + boxSize * pivot);
}

void UIRect::setParent(Entity* parent, bool keepWorld) {
    const Placement before = placement();
    const Vec2 scaleBefore = before.toCanvas.scale;
    const Vec2 screenSize = before.layout.size * scaleBefore * before.canvasScale;
    const Vec3 pivotWorld = worldPosition();
    entity().transform().setParent(parent ? &parent->transform() : nullptr, true);
    if (!keepWorld || entity().get<Canvas>()) return;
    Rect frame;
    UiFrame toCanvas;
    float canvasScale = 1.0f;
    parentFrame(frame, toCanvas, canvasScale);
    // The same scale on the canvas, whatever the new parent's scale (where it can be undone).
    Vec3 local = entity().transform().localScale();
    for (int axis = 0; axis < 2; ++axis)
        if (toCanvas.scale[axis] != 0.0f) local[axis] = scaleBefore[axis] / toCanvas.scale[axis];
    if (local != entity().transform().localScale()) entity().transform().setLocalScale(local);
    // Same size on screen under the new parent's anchors and canvas scale.
    const Vec2 screenPerUnit = toCanvas.scale * Vec2(local.x, local.y) * canvasScale;
    const Vec2 box = (anchorMax - anchorMin) * frame.size;
    for (int axis = 0; axis < 2; ++axis)
        if (screenPerUnit[axis] != 0.0f) sizeDelta[axis] = screenSize[axis] / screenPerUnit[axis] - box[axis];
    setWorldPosition(pivotWorld);
}

bool screenPointToWorldPointInRectangle(const UIRect& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec3& worldPoint) {
    (void)rect;
    (void)camera;
    // Every canvas is a screen overlay: its plane is the screen itself.
    worldPoint = {screenPoint.x, screenPoint.y, 0.0f};
    return true;
}

}  // namespace engine
