// UI rectangle layout: anchors inside the parent rectangle, pivot and anchored position, sizeDelta.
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

void UIRect::parentFrame(Rect& parent, float& scale) const {
    for (Entity* e = entity().parent(); e; e = e->parent()) {
        if (auto* c = e->get<Canvas>()) {
            parent = c->canvasRect();
            scale = c->scaleFactor();
            return;
        }
        if (auto* r = e->get<UIRect>()) {
            parent = r->canvasRect();
            Canvas* c = r->canvas();
            scale = c ? c->scaleFactor() : 1.0f;
            return;
        }
    }
    // Outside any canvas: lay out on the screen at scale 1.
    parent = {Vec2(0.0f), Screen::size()};
    scale = 1.0f;
}

Rect UIRect::layoutIn(const Rect& parent) const {
    const Vec2 boxMin = parent.min + anchorMin * parent.size;
    const Vec2 boxSize = (anchorMax - anchorMin) * parent.size;
    const Vec2 size = boxSize + sizeDelta;
    const Vec2 pivotPoint = boxMin + boxSize * pivot + anchoredPosition;
    return {pivotPoint - size * pivot, size};
}

Rect UIRect::canvasRect() const {
    // A canvas's own rectangle is the whole screen, whatever its UIRect says.
    if (auto* c = entity().get<Canvas>()) return c->canvasRect();
    Rect parent;
    float scale = 1.0f;
    parentFrame(parent, scale);
    return layoutIn(parent);
}

Rect UIRect::screenRect() const {
    Rect parent;
    float scale = 1.0f;
    if (auto* c = entity().get<Canvas>()) return {c->canvasRect().min * c->scaleFactor(), Screen::size()};
    parentFrame(parent, scale);
    const Rect r = layoutIn(parent);
    return {r.min * scale, r.size * scale};
}

Vec3 UIRect::worldPosition() const {
    const Rect r = screenRect();
    const Vec2 p = r.min + r.size * pivot;
    return {p.x, p.y, 0.0f};
}

void UIRect::setWorldPosition(const Vec3& world) {
    if (entity().get<Canvas>()) return;
    Rect parent;
    float scale = 1.0f;
    parentFrame(parent, scale);
    const Vec2 target = Vec2(world.x, world.y) / scale;
    const Vec2 boxMin = parent.min + anchorMin * parent.size;
    const Vec2 boxSize = (anchorMax - anchorMin) * parent.size;
    anchoredPosition = target - (boxMin + boxSize * pivot);
}

void UIRect::setParent(Entity* parent, bool keepWorld) {
    const Rect before = screenRect();
    const Vec3 pivotWorld = worldPosition();
    entity().transform().setParent(parent ? &parent->transform() : nullptr, true);
    if (!keepWorld) return;
    Rect frame;
    float scale = 1.0f;
    parentFrame(frame, scale);
    // Same size on screen under the new parent's anchors and scale.
    sizeDelta = before.size / scale - (anchorMax - anchorMin) * frame.size;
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
