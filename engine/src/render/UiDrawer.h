// Draws a UI draw list over the scene: quads and glyphs become vertices in one stream, one draw call per
// run of a texture; a quad joins an earlier run of its texture when nothing drawn since overlaps it.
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
    /// A quad's place on screen.
    struct Box {
        float x0, y0, x1, y1;
    };
    [[nodiscard]] static bool overlap(const Box& a, const Box& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    void addQuad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const Color& c);
    void addText(const UiText& text, TextureCache& textures);
    void flush(FrameStats& stats);

    ShaderProgram shader_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLint uScreen_ = -1;
    GLint uTexture_ = -1;
    FontAtlas font_;
    std::vector<UiVertex> vertices_;
    std::vector<GlyphQuad> glyphs_;
    /// Quads drawn with one texture, in drawing order, and where each lies.
    struct Run {
        GLuint texture = 0;
        std::vector<UiVertex> vertices;
        std::vector<Box> boxes;
    };
    std::vector<Run> runs_;
};

}  // namespace engine::render
