// A picture as RGBA bytes, rows from the top: Textures/NAME.png, loaded with stb_image. The renderer
// uploads it on first use. "Blob" and "White" are built in and need no file.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace engine {

class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
    /// width × height × 4 bytes, the top row first.
    std::vector<uint8_t> rgba;

    /// The soft round shadow: white, with alpha falling smoothly from the centre to the rim.
    [[nodiscard]] static std::shared_ptr<const Texture> blob();
    /// One white pixel.
    [[nodiscard]] static std::shared_ptr<const Texture> white();
    /// A built-in texture by name, or null.
    [[nodiscard]] static std::shared_ptr<const Texture> builtIn(std::string_view name);
};

}  // namespace engine
