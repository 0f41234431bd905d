// A coloured rectangle, optionally showing a sprite (a texture by name), drawn over its UIRect. An
// enabled image with pointerTarget set catches pointers.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Image : public Behaviour {
public:
    /// Tint and opacity.
    Color color;
    /// Texture name; empty draws the plain colour.
    std::string sprite;
    /// Shown in place of `sprite` when set (which stays assigned underneath).
    std::string overrideSprite;
    /// Whether pointers hit this image.
    bool pointerTarget = true;

    /// The sprite drawn: the override if set, else the own sprite.
    [[nodiscard]] const std::string& activeSprite() const {
        return overrideSprite.empty() ? sprite : overrideSprite;
    }
};

}  // namespace engine
