/*
 * Walks the canvas from back to front and queues each visible element as text or as a quad with
 * its sprite, copying the strings so that the queued entries own their text.
 */
#include "CanvasDrawing.h"

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

ScreenRect toScreen(const Rect& r) {
    return {r.min.x, r.min.y, r.size.x, r.size.y};
}

// The canvas names alignment as one of nine anchors; the draw list as two axes.
void split(TextAlignment a, TextAlign& horizontal, TextVerticalAlign& vertical) {
    // Relies on the anchors being numbered row by row from the top left: 5 gives 5 % 3 = 2, right,
    // and 5 / 3 = 1, middle.
    const int i = static_cast<int>(a);
    horizontal = i % 3 == 0 ? TextAlign::Left : (i % 3 == 1 ? TextAlign::Center : TextAlign::Right);
    vertical = i / 3 == 0 ? TextVerticalAlign::Top
                          : (i / 3 == 1 ? TextVerticalAlign::Middle : TextVerticalAlign::Bottom);
}

}  // namespace

void drawCanvas(UiDrawList& list) {
    for (const UiElement& e : UiSystem::elements(UiSystem::Order::BackToFront)) {
        if (!e.visible) continue;
        if (e.kind == UiElementKind::Text) {
            UiText text{toScreen(e.screenRect), std::string(e.text), e.fontSize, e.color};
            split(e.alignment, text.align, text.verticalAlign);
            list.add(std::move(text));
        } else {
            list.add(UiQuad{toScreen(e.screenRect), e.color, std::string(e.sprite)});
        }
    }
}

}  // namespace engine
