// Checks a TrueType or OpenType file before stb_truetype reads it: stb trusts every offset in the file, so
// a text file, a cut-off download or a broken table directory would send it outside the buffer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine::render {

class FontFile {
public:
    /// Largest font file read.
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    /// Whether `data` is a font whose tables stb reads all lie inside it; the reason in `error` if not.
    /// The offset of the font to use (not 0 in a collection) goes to `offset`.
    static bool check(const std::vector<unsigned char>& data, int& offset, std::string& error);
};

}  // namespace engine::render
