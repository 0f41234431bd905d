// The font check before stb_truetype: the real font passes; anything that is not a whole font is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../../../engine/src/render/FontAtlas.h"
#include "../../../engine/src/render/FontFile.h"
#include "engine/Assets.h"

using engine::render::FontAtlas;
using engine::render::FontFile;

namespace {
// Checks that FontFile::check accepts a whole font and refuses damaged copies with a fitting
// message, and that FontAtlas turns away paths that hold no font. The helpers walk the font as raw
// big-endian bytes: recordOf finds a table's directory record, get32 reads the offset out of it,
// and firstOutline follows such offsets to glyph data. Each broken case spoils a fresh copy from
// realFont in one way and expects one message. The tests need the font installed at this path.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads the file again on every call, so a caller may spoil its copy freely. A failed read is
// recorded without ending the test, since ASSERT macros cannot be used in a function that returns
// a value.
std::vector<unsigned char> realFont() {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(engine::Assets::readFile(kFont, bytes, FontFile::kMaxBytes, error)) << error;
    return {bytes.begin(), bytes.end()};
}

// Byte offset of the directory record of a table.
size_t recordOf(const std::vector<unsigned char>& f, const char* tag) {
    // The table count sits in bytes 4 and 5, high byte first. Records of 16 bytes follow the
    // 12-byte header, so record 2 starts at 12 + 2 * 16 = 44.
    const size_t count = static_cast<size_t>(f[4] << 8 | f[5]);
    for (size_t i = 0; i < count; ++i)
        if (std::equal(tag, tag + 4, f.begin() + 12 + static_cast<long>(i) * 16)) return 12 + i * 16;
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// In a directory record, + 8 holds the table's offset and + 12 its length. The caller must keep
// all four bytes inside the file.
uint32_t get32(const std::vector<unsigned char>& f, size_t at) {
    return static_cast<uint32_t>(f[at] << 24 | f[at + 1] << 16 | f[at + 2] << 8 | f[at + 3]);
}
void put32(std::vector<unsigned char>& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Byte offset in the file of the outline of the first glyph that has one.
size_t firstOutline(const std::vector<unsigned char>& f) {
    // The low byte of the loca format: 0 means 16-bit entries that store half the offset,
    // otherwise entries are 32-bit and store it whole.
    const bool longOffsets = f[get32(f, recordOf(f, "head") + 8) + 51] != 0;
    const size_t loca = get32(f, recordOf(f, "loca") + 8);
    const size_t glyf = get32(f, recordOf(f, "glyf") + 8);
    for (size_t g = 0;; ++g) {
        const auto place = [&](size_t i) -> size_t {
            return longOffsets ? get32(f, loca + i * 4)
                               : static_cast<size_t>(f[loca + i * 2] << 8 | f[loca + i * 2 + 1]) * 2;
        };
        // Equal neighbouring entries mark a glyph without an outline, such as a space. This is the
        // loop's only exit, so the font must have an outline.
        if (place(g + 1) > place(g)) return glyf + place(g);
    }
}
}  // namespace

TEST(FontFile, TheRealFontPassesAndEveryBrokenOneIsRefused) {
    int offset = -1;
    std::string error;
    ASSERT_TRUE(FontFile::check(realFont(), offset, error)) << error;
    EXPECT_EQ(offset, 0);

    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"empty", [](auto& f) { f.clear(); }, "too short for a font"},
        {"text",
         [](auto& f) {
             // Twelve bytes fill a whole font header, so the refusal must come from the signature
             // and not from the length.
             f.assign({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'});
         },
         "not a TrueType or OpenType font"},
        {"cut in the directory", [](auto& f) { f.resize(40); }, "directory runs past the end"},
        {"cut in the tables", [](auto& f) { f.resize(f.size() / 2); }, "runs past the end of the file"},
        {"table offset beyond the end", [](auto& f) { put32(f, recordOf(f, "glyf") + 8, 0xfffffff0u); },
         "runs past the end of the file"},
        {"no character map", [](auto& f) { f[recordOf(f, "cmap")] = 'x'; }, "font has no cmap table"},
        {"glyph outside glyf",
         [](auto& f) { put32(f, recordOf(f, "glyf") + 12, 16); },  // glyf shrunk under its glyphs
         "lies outside the glyf table"},
        {"outline longer than its place", [](auto& f) { f[firstOutline(f)] = 0x70; },  // 28000-odd contours
         "has a broken outline"},
        {"composite made of itself",
         [](auto& f) {
             const size_t at = firstOutline(f);
             f[at] = f[at + 1] = 0xff;     // -1 contours: a composite
             f[at + 10] = f[at + 11] = 0;  // one part, no more after it
             f[at + 12] = f[at + 13] = 0;  // glyph 0, which is this one
         },
         "has a broken outline"},
        {"outline box upside down",
         [](auto& f) {
             const size_t at = firstOutline(f);
             f[at + 2] = 0x7f;  // xMin far right of xMax
         },
         "has a broken outline"},
        {"no line height",
         [](auto& f) {
             // The ascent is a signed 16-bit number, so a high byte of 0x80 makes it -32513 or
             // lower.
             const size_t hhea = get32(f, recordOf(f, "hhea") + 8);
             f[hhea + 4] = 0x80;  // ascent far below the descent
         },
         "font ascent not above its descent"},
        {"metrics longer than hmtx", [](auto& f) { put32(f, recordOf(f, "hmtx") + 12, 4); },
         "hmtx table too short"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> font = realFont();
        c.spoil(font);
        // Without this, a message left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(FontFile::check(font, offset, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(FontFile, TheAtlasRefusesFilesThatAreNoFontWithoutReadingThemWhole) {
    FontAtlas atlas;
    std::string error;
    // A device never ends and a folder reads as nothing: neither is read.
    for (const char* path : {"/dev/zero", "/tmp", "/nonexistent/font.ttf"}) {
        EXPECT_FALSE(atlas.loadFont(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // Three refusals must leave the atlas empty but still usable, as the same object loads the
    // real font next.
    EXPECT_FALSE(atlas.ready());
    EXPECT_TRUE(atlas.loadFont(kFont, error)) << error;
    EXPECT_GT(atlas.measure("Hello", 24.0f), 0.0f);
}
