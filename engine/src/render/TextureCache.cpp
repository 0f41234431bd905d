// Texture uploads. Rows are flipped on upload so texture coordinates run bottom-up, as GL expects.
#include "TextureCache.h"

#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Texture.h"

namespace engine::render {

TextureCache::~TextureCache() {
    if (!owned_.empty()) gl::DeleteTextures(static_cast<GLsizei>(owned_.size()), owned_.data());
}

GLuint TextureCache::upload(int width, int height, const unsigned char* rgba) {
    std::vector<unsigned char> flipped(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    // Output row y comes from source row height - 1 - y: with 4 rows, row 0 copies source row 3.
    for (int y = 0; y < height; ++y)
        std::copy(rgba + row * (height - 1 - y), rgba + row * (height - y), flipped.begin() + row * y);
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and without them
    // the texture would be incomplete and not sample properly.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Every upload is recorded here, named or not, because the destructor frees only what this
    // list holds.
    owned_.push_back(id);
    return id;
}

GLuint TextureCache::upload(const Texture& texture) {
    return upload(texture.width, texture.height, texture.rgba.data());
}

GLuint TextureCache::get(std::string_view name) {
    const std::string_view key = name.empty() ? std::string_view("White") : name;
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;
    std::shared_ptr<const Texture> texture = Texture::builtIn(key);
    // Built-ins are tried first, so they work without a live engine; assets need one and a valid
    // name.
    if (!texture && Engine::currentOrNull() && Assets::validName(key))
        texture = Assets::tryLoad<Texture>(key);
    // Too few pixels for the stated size counts as missing, since upload() would read past their
    // end.
    if (!texture || texture->width <= 0 ||
        texture->rgba.size() < static_cast<size_t>(texture->width) * texture->height * 4) {
        // emplace reports true only for a new name, so the error is logged once although the name
        // is looked up again on each call.
        if (reported_.emplace(key).second)
            Log::error("render: no texture \"" + std::string(key) + "\"; drawing it white");
        // This recursion ends at once: White is built in and its single pixel passes the check
        // above.
        return get("White");
    }
    const GLuint id = upload(*texture);
    byName_.emplace(std::string(key), id);
    return id;
}

}  // namespace engine::render
