// GL textures by name: the built-ins, texture assets uploaded on first use, and textures the renderer
// makes itself (font atlases). A name that finds nothing is reported once and drawn white.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Gl.h"

namespace engine {
class Texture;
}

namespace engine::render {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture for a name; "" and unknown names give the white texture.
    GLuint get(std::string_view name);
    /// Uploads RGBA pixels (top row first) as a new GL texture owned by the cache.
    GLuint upload(const Texture& texture);
    /// Uploads raw RGBA pixels (top row first).
    GLuint upload(int width, int height, const unsigned char* rgba);

private:
    std::map<std::string, GLuint, std::less<>> byName_;
    std::set<std::string, std::less<>> reported_;
    std::vector<GLuint> owned_;
};

}  // namespace engine::render
