// The scene's directional light: it shines along its entity's forward axis. The first enabled one is used;
// without one the renderer uses a default light from above.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Light : public Behaviour {
public:
    /// Colour of the direct light.
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    /// Multiplies the colour.
    float intensity = 1.0f;
    /// Light that reaches every surface.
    Color ambient{0.35f, 0.38f, 0.45f, 1.0f};

    /// The first enabled light on an active entity, or null.
    [[nodiscard]] static Light* main();
    /// Unit direction the light travels in (the entity's forward).
    [[nodiscard]] Vec3 direction() const;
};

}  // namespace engine
