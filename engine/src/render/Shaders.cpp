// Shader text shared by the renderer's drawers.
#include "Shaders.h"

namespace engine::render::shaders {

const char* const kColorFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";

}  // namespace engine::render::shaders
