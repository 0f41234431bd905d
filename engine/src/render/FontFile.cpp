// Font file checks: the table directory, and the tables stb_truetype follows offsets into (head, hhea,
// hmtx, maxp, loca, glyf and each outline in it, cmap).
#include "FontFile.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine::render {
namespace {
struct Table {
    uint64_t offset = 0;
    uint64_t length = 0;
};

struct Reader {
    const std::vector<unsigned char>& data;
    [[nodiscard]] bool has(uint64_t at, uint64_t n) const {
        return at <= data.size() && n <= data.size() - at;
    }
    [[nodiscard]] uint32_t u16(uint64_t at) const {
        return static_cast<uint32_t>(data[at] << 8 | data[at + 1]);
    }
    [[nodiscard]] uint32_t u32(uint64_t at) const { return u16(at) << 16 | u16(at + 2); }
};

bool readDirectory(const Reader& r, uint64_t at, std::map<uint32_t, Table>& tables, std::string& error) {
    if (!r.has(at, 12)) {
        error = "too short for a font";
        return false;
    }
    const uint32_t version = r.u32(at);
    if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4F54544Fu /* OTTO */) {
        error = "not a TrueType or OpenType font";
        return false;
    }
    const uint32_t count = r.u16(at + 4);
    if (!r.has(at + 12, uint64_t{count} * 16)) {
        error = "font table directory runs past the end of the file";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t rec = at + 12 + uint64_t{i} * 16;
        const Table t{r.u32(rec + 8), r.u32(rec + 12)};
        if (!r.has(t.offset, t.length)) {
            error = "font table " + std::to_string(i) + " runs past the end of the file";
            return false;
        }
        tables[r.u32(rec)] = t;
    }
    return true;
}

constexpr uint32_t tag(const char* s) {
    return static_cast<uint32_t>(s[0]) << 24 | static_cast<uint32_t>(s[1]) << 16 |
           static_cast<uint32_t>(s[2]) << 8 | static_cast<uint32_t>(s[3]);
}

// The outline of one glyph (bytes [at, end) of the file) reads inside those bytes; a composite names
// glyphs that exist, nested at most a few deep (stb follows them by recursion).
bool glyphFits(const Reader& r, const std::vector<uint64_t>& places, uint64_t glyf, uint64_t glyph,
               int depth) {
    const uint64_t at = glyf + places[glyph];
    const uint64_t end = glyf + places[glyph + 1];
    if (at == end) return true;  // no outline
    if (end - at < 10 || depth > 8) return false;
    // An upside-down box gives the glyph a negative size in the atlas packer.
    const auto signedAt = [&](uint64_t i) { return static_cast<int16_t>(r.u16(i)); };
    if (signedAt(at + 2) > signedAt(at + 6) || signedAt(at + 4) > signedAt(at + 8)) return false;
    const auto contours = signedAt(at);
    uint64_t p = at + 10;
    if (contours < 0) {
        for (uint32_t flags = 0x20; flags & 0x20;) {
            if (p + 4 > end) return false;
            flags = r.u16(p);
            const uint64_t part = r.u16(p + 2);
            p += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
            if (p > end || part + 1 >= places.size() || !glyphFits(r, places, glyf, part, depth + 1))
                return false;
        }
        return true;
    }
    if (contours == 0) return true;
    if (p + uint64_t{2} * contours + 2 > end) return false;
    const uint64_t points = uint64_t{r.u16(p + 2 * (contours - 1))} + 1;
    p += uint64_t{2} * contours;
    p += 2 + r.u16(p);  // instructions
    // Flags, with repeats, then the x and y coordinates whose sizes they give.
    uint64_t xBytes = 0;
    uint64_t yBytes = 0;
    for (uint64_t point = 0; point < points;) {
        if (p >= end) return false;
        const uint32_t flag = r.data[p++];
        uint64_t repeat = 1;
        if (flag & 8) {
            if (p >= end) return false;
            repeat += r.data[p++];
        }
        xBytes += repeat * ((flag & 2) ? 1 : (flag & 16) ? 0 : 2);
        yBytes += repeat * ((flag & 4) ? 1 : (flag & 32) ? 0 : 2);
        point += repeat;
    }
    return p + xBytes + yBytes <= end;
}

// Every glyph's place in glyf, from loca, lies inside glyf and in order, and its outline inside its place.
bool checkGlyphs(const Reader& r, const std::map<uint32_t, Table>& t, std::string& error) {
    const Table& head = t.at(tag("head"));
    const Table& maxp = t.at(tag("maxp"));
    if (head.length < 54 || maxp.length < 6) {
        error = "font head or maxp table too short";
        return false;
    }
    const bool longOffsets = r.u16(head.offset + 50) != 0;
    const uint64_t glyphs = r.u16(maxp.offset + 4);
    const auto loca = t.find(tag("loca"));
    const auto glyf = t.find(tag("glyf"));
    if (loca == t.end() || glyf == t.end())
        return true;  // CFF outlines: stb reads those through checked buffers
    const uint64_t entry = longOffsets ? 4 : 2;
    if (loca->second.length < (glyphs + 1) * entry) {
        error = "font loca table too short for its glyphs";
        return false;
    }
    std::vector<uint64_t> places;
    for (uint64_t g = 0; g <= glyphs; ++g) {
        const uint64_t at = loca->second.offset + g * entry;
        const uint64_t place = longOffsets ? r.u32(at) : uint64_t{r.u16(at)} * 2;
        if ((!places.empty() && place < places.back()) || place > glyf->second.length) {
            error = "font glyph " + std::to_string(g) + " lies outside the glyf table";
            return false;
        }
        places.push_back(place);
    }
    for (uint64_t g = 0; g < glyphs; ++g)
        if (!glyphFits(r, places, glyf->second.offset, g, 0)) {
            error = "font glyph " + std::to_string(g) + " has a broken outline";
            return false;
        }
    return true;
}

bool checkMetrics(const Reader& r, const std::map<uint32_t, Table>& t, std::string& error) {
    const Table& hhea = t.at(tag("hhea"));
    if (hhea.length < 36) {
        error = "font hhea table too short";
        return false;
    }
    // Pixel sizes are scaled by the line's height in font units: it must be one.
    if (static_cast<int16_t>(r.u16(hhea.offset + 4)) <= static_cast<int16_t>(r.u16(hhea.offset + 6))) {
        error = "font ascent not above its descent";
        return false;
    }
    if (t.at(tag("hmtx")).length < uint64_t{r.u16(hhea.offset + 34)} * 4) {
        error = "font hmtx table too short for its metrics";
        return false;
    }
    return true;
}

// Each character map inside cmap, with its own length.
bool checkCharacterMaps(const Reader& r, const Table& cmap, std::string& error) {
    error = "font cmap table is broken";
    if (cmap.length < 4) return false;
    const uint64_t count = r.u16(cmap.offset + 2);
    if (cmap.length < 4 + count * 8) return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t sub = r.u32(cmap.offset + 4 + i * 8 + 4);
        if (sub + 8 > cmap.length) return false;
        const uint64_t at = cmap.offset + sub;
        const uint32_t format = r.u16(at);
        const uint64_t length = format >= 8 ? r.u32(at + 4) : r.u16(at + 2);
        if (sub + length > cmap.length) return false;
    }
    error.clear();
    return true;
}
}  // namespace

bool FontFile::check(const std::vector<unsigned char>& data, int& offset, std::string& error) {
    const Reader r{data};
    if (data.size() > kMaxBytes) {
        error = "font file larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    uint64_t at = 0;
    // A collection: the first font in it.
    if (r.has(0, 16) && r.u32(0) == tag("ttcf")) at = r.u32(12);
    std::map<uint32_t, Table> tables;
    if (!readDirectory(r, at, tables, error)) return false;
    for (const char* need : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!tables.count(tag(need))) {
            error = std::string("font has no ") + need + " table";
            return false;
        }
    if (!checkMetrics(r, tables, error) || !checkGlyphs(r, tables, error) ||
        !checkCharacterMaps(r, tables.at(tag("cmap")), error))
        return false;
    offset = static_cast<int>(at);
    return true;
}

}  // namespace engine::render
