// A line of text on screen for the sandbox, drawn through the renderer's overlay until the UI canvas is
// connected.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SandboxLabel : public Behaviour {
  public:
    /// What it says.
    std::string text;
    /// Pixel height of the type.
    float fontSize = 28.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Distance in pixels from the top-left corner of the screen.
    Vec2 offset{16.0f, 16.0f};

    void onLateUpdate() override;
};

}  // namespace engine
