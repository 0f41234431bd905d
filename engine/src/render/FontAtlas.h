// Text drawing data: a TrueType font baked by stb_truetype into an atlas per pixel size, glyph quads and
// text measurement. Sizes are rounded up to a few buckets so a handful of atlases serve every size.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Gl.h"
#include "engine/Math.h"

namespace engine::render {

class TextureCache;

/// One glyph placed on screen: a rectangle (y up) and its atlas coordinates.
struct GlyphQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

class FontAtlas {
public:
    /// Reads the font file; false when it cannot be read or is not a font (text is then skipped).
    bool loadFont(const std::string& path, std::string& error);
    /// Takes the bytes of a font file; false, with the reason, when it is not a font FontFile accepts.
    bool loadFontData(std::vector<unsigned char> data, std::string& error);
    [[nodiscard]] bool ready() const { return !fontData_.empty(); }

    /// Width of one line of text at a font size.
    [[nodiscard]] float measure(std::string_view line, float fontSize);
    /// Distance from the baseline to the top of the tallest glyph, at a font size.
    [[nodiscard]] float ascent(float fontSize) const;
    /// Baseline to baseline, at a font size.
    [[nodiscard]] float lineHeight(float fontSize) const;
    /// Glyph quads of one line starting at pen position (x, baseline y); returns the atlas texture.
    GLuint layoutLine(std::string_view line, float x, float baseline, float fontSize, TextureCache& textures,
                      std::vector<GlyphQuad>& out);

private:
    struct Baked;
    Baked& bakedFor(float fontSize, TextureCache* textures);

    std::vector<unsigned char> fontData_;
    float ascentUnits_ = 0.0f;
    float lineUnits_ = 0.0f;
    float unitsToPixelsAtOne_ = 0.0f;
    std::map<int, std::shared_ptr<Baked>> baked_;
};

/// The code points of a UTF-8 string; malformed bytes read as '?'.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace engine::render
