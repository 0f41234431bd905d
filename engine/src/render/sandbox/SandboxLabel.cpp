// Sandbox label drawing.
#include "SandboxLabel.h"

#include "engine/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/Screen.h"

namespace engine {

// Registers the label's fields for reflection and, on each late update, adds its text to the
// current renderer's overlay. With no current renderer the update does nothing.
KNOCKABOUT_REFLECT(SandboxLabel, Behaviour) {
    t.field("text", &SandboxLabel::text);
    t.field("fontSize", &SandboxLabel::fontSize);
    t.field("color", &SandboxLabel::color);
    t.field("offset", &SandboxLabel::offset);
}

void SandboxLabel::onLateUpdate() {
    Renderer* renderer = Renderer::current();
    if (!renderer) return;
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // Taking offset.x off twice leaves equal side margins: on a screen 1280 wide with offset.x 16,
    // the box runs from 16 to 1264.
    renderer->overlay().add(UiText{{offset.x, 0.0f, w - 2.0f * offset.x, h - offset.y},
                                   text,
                                   fontSize,
                                   color,
                                   TextAlign::Left,
                                   TextVerticalAlign::Top});
}

}  // namespace engine
