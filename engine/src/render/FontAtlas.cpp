// Font baking and text layout with stb_truetype. Printable ASCII, Latin-1 and general punctuation are
// baked; other characters draw as '?'.
#include "FontAtlas.h"

#include <cmath>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "FontFile.h"
#include "TextureCache.h"
#include "engine/Assets.h"

namespace engine::render {
namespace {
constexpr int kAtlasSize = 1024;
constexpr int kFirstAscii = 32;
constexpr int kAsciiCount = 95;
constexpr int kFirstLatin1 = 160;
constexpr int kLatin1Count = 96;
// General punctuation: dashes, curly quotes, the bullet and the ellipsis that text in data uses.
constexpr int kFirstPunctuation = 0x2010;
constexpr int kPunctuationCount = 24;
// Must stay in ascending order, because `bakedFor` takes the first one that is large enough.
constexpr int kBuckets[] = {12, 16, 20, 24, 32, 40, 48, 64, 96, 128};
}  // namespace

// The glyph tables and atlas for one bucket. `texture` stays 0 when the bake was only for
// measuring, and `layoutLine` takes that as the sign to bake again.
struct FontAtlas::Baked {
    int pixelSize = 0;
    stbtt_packedchar ascii[kAsciiCount] = {};
    stbtt_packedchar latin1[kLatin1Count] = {};
    stbtt_packedchar punctuation[kPunctuationCount] = {};
    GLuint texture = 0;
    bool ok = false;

    [[nodiscard]] const stbtt_packedchar* glyph(uint32_t cp) const {
        // Each table starts at its range's first code point: 'A' (65) is `ascii[33]`, and the
        // ellipsis (0x2026) is `punctuation[22]`.
        if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount) return &ascii[cp - kFirstAscii];
        if (cp >= kFirstLatin1 && cp < kFirstLatin1 + kLatin1Count) return &latin1[cp - kFirstLatin1];
        if (cp >= kFirstPunctuation && cp < kFirstPunctuation + kPunctuationCount)
            return &punctuation[cp - kFirstPunctuation];
        return &ascii['?' - kFirstAscii];
    }
};

std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text also becomes '?', so the loop below never
        // reads past it.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For é, C3 A9: 0xC3 & 0x1F = 3, then 3 << 6
        // | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : '?');
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

bool FontAtlas::loadFont(const std::string& path, std::string& error) {
    std::string bytes;
    std::string why;
    // Both steps write their reason to `why`, and the data is parsed only if the read succeeded.
    if (!Assets::readFile(path, bytes, FontFile::kMaxBytes, why) ||
        !loadFontData(std::vector<unsigned char>(bytes.begin(), bytes.end()), why)) {
        error = "cannot read font " + path + ": " + why;
        return false;
    }
    return true;
}

bool FontAtlas::loadFontData(std::vector<unsigned char> data, std::string& error) {
    int offset = 0;
    if (!FontFile::check(data, offset, error)) return false;
    stbtt_fontinfo info{};
    if (!stbtt_InitFont(&info, data.data(), offset)) {
        error = "stb_truetype cannot read it";
        return false;
    }
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The scale for a height of one pixel, so metrics at any size are units times this times the
    // size. With ascent 1500, descent -500 and gap 100 it is 1/2000, and at size 20 the ascent is
    // 15 and the line height 21.
    unitsToPixelsAtOne_ = stbtt_ScaleForPixelHeight(&info, 1.0f);
    ascentUnits_ = static_cast<float>(ascent);
    // `descent` is negative below the baseline, so subtracting it adds its depth.
    lineUnits_ = static_cast<float>(ascent - descent + gap);
    // Replaced only after every check has passed, so a failed load leaves the earlier font in use.
    // The atlases go with the old font, as their glyphs came from it.
    fontData_ = std::move(data);
    baked_.clear();
    return true;
}

float FontAtlas::ascent(float fontSize) const {
    return ascentUnits_ * unitsToPixelsAtOne_ * fontSize;
}
float FontAtlas::lineHeight(float fontSize) const {
    return lineUnits_ * unitsToPixelsAtOne_ * fontSize;
}

FontAtlas::Baked& FontAtlas::bakedFor(float fontSize, TextureCache* textures) {
    // Size 18 takes bucket 20 and is scaled down; anything above 128 keeps the largest bucket and
    // is scaled up.
    int bucket = kBuckets[std::size(kBuckets) - 1];
    for (int b : kBuckets)
        if (static_cast<float>(b) >= fontSize) {
            bucket = b;
            break;
        }
    auto& slot = baked_[bucket];
    if (!slot) {
        slot = std::make_shared<Baked>();
        slot->pixelSize = bucket;
        std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
        stbtt_pack_context pack{};
        if (stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
            // Small sizes get twice the horizontal resolution, which keeps glyphs smoother at
            // fractional pen positions. It has to be set before the ranges are packed.
            stbtt_PackSetOversampling(&pack, bucket < 40 ? 2 : 1, 1);
            const float size = static_cast<float>(bucket);
            slot->ok = stbtt_PackFontRange(&pack, fontData_.data(), 0, size, kFirstAscii, kAsciiCount,
                                           slot->ascii) &&
                       stbtt_PackFontRange(&pack, fontData_.data(), 0, size, kFirstLatin1, kLatin1Count,
                                           slot->latin1) &&
                       stbtt_PackFontRange(&pack, fontData_.data(), 0, size, kFirstPunctuation,
                                           kPunctuationCount, slot->punctuation);
            stbtt_PackEnd(&pack);
        }
        // `measure` passes no cache, since the advances alone are enough for it and no texture is
        // needed.
        if (textures) {
            // White glyphs with coverage in alpha, so text shares the UI's one shader and blend mode.
            std::vector<unsigned char> rgba(alpha.size() * 4, 255);
            for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
            slot->texture = textures->upload(kAtlasSize, kAtlasSize, rgba.data());
        }
    }
    return *slot;
}

float FontAtlas::measure(std::string_view line, float fontSize) {
    if (!ready()) return 0.0f;
    Baked& baked = bakedFor(fontSize, nullptr);
    // Glyph metrics are in the bucket's pixels: at size 18 from bucket 20 the scale is 0.9, so an
    // advance of 10 counts as 9. `layoutLine` uses the same scale, so measured and drawn widths
    // agree.
    const float scale = fontSize / static_cast<float>(baked.pixelSize);
    float width = 0.0f;
    for (uint32_t cp : decodeUtf8(line)) width += baked.glyph(cp)->xadvance * scale;
    return width;
}

GLuint FontAtlas::layoutLine(std::string_view line, float x, float baseline, float fontSize,
                             TextureCache& textures, std::vector<GlyphQuad>& out) {
    // Without a font no quads are added, and 0 stands for no texture.
    if (!ready()) return 0;
    Baked& baked = bakedFor(fontSize, &textures);
    if (!baked.texture) {
        // Measured before any texture existed: bake again with one.
        baked_.erase(baked.pixelSize);
        // The erase destroyed what `baked` refers to, so the layout starts over. Nothing was added
        // to `out` yet, so no glyph is doubled.
        return layoutLine(line, x, baseline, fontSize, textures, out);
    }
    const float scale = fontSize / static_cast<float>(baked.pixelSize);
    const float inv = 1.0f / kAtlasSize;
    float pen = x;
    for (uint32_t cp : decodeUtf8(line)) {
        // stb_truetype offsets grow downwards from the baseline while the quad's y grows upwards,
        // hence the subtractions. With baseline 100, scale 1, `yoff` -14 and `yoff2` 2, the quad
        // runs from 98 to 114.
        const stbtt_packedchar* g = baked.glyph(cp);
        // Atlas rows run top-down and were flipped on upload, so v = 1 - row / size.
        out.push_back({pen + g->xoff * scale, baseline - g->yoff2 * scale, pen + g->xoff2 * scale,
                       baseline - g->yoff * scale, g->x0 * inv, 1.0f - g->y1 * inv, g->x1 * inv,
                       1.0f - g->y0 * inv});
        // The pen moves by the advance, not the quad's width, so a space takes room too.
        pen += g->xadvance * scale;
    }
    return baked.texture;
}

}  // namespace engine::render
