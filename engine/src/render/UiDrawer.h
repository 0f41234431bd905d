// Draws a UI draw list over the scene: quads and glyphs become vertices in one stream, and consecutive
// items that share a texture go out in one draw call.
#pragma once

#include <string>
#include <vector>

#include "FontAtlas.h"
#include "Gl.h"
#include "ShaderProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"

namespace engine::render {

class TextureCache;

class UiDrawer {
public:
    UiDrawer() = default;
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    /// Builds the shader and buffers; false, with `error` set, on failure.
    bool init(std::string& error);
    /// Loads the font text is drawn in; without one, text is skipped with one logged line.
    void loadFont(const std::string& path);
    /// Draws the list on a screen of the given size, adding to `stats`.
    void draw(const UiDrawList& list, int width, int height, TextureCache& textures, FrameStats& stats);
    /// Width of one line of text.
    [[nodiscard]] float measure(const std::string& text, float fontSize) {
        return font_.measure(text, fontSize);
    }

private:
    struct UiVertex {
        float x, y, u, v, r, g, b, a;
    };
    void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const Color& c);
    void addText(const UiText& text, TextureCache& textures);
    void setTexture(GLuint texture);
    void flush(FrameStats& stats);

    ShaderProgram shader_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLint uScreen_ = -1;
    GLint uTexture_ = -1;
    FontAtlas font_;
    std::vector<UiVertex> vertices_;
    std::vector<GlyphQuad> glyphs_;
    /// Consecutive vertices drawn with one texture.
    struct Run {
        GLuint texture = 0;
        size_t first = 0;
    };
    std::vector<Run> runs_;
};

}  // namespace engine::render
