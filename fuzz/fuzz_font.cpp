// Feeds arbitrary bytes to the text renderer as its font file and bakes and measures text with it: the
// font check must refuse whatever stb_truetype would read outside the file or recurse on for ever.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/FontAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::render::FontAtlas atlas;
    std::string error;
    if (atlas.loadFontData(std::vector<unsigned char>(data, data + size), error)) {
        [[maybe_unused]] const float width = atlas.measure("Knockabout \xc3\xa9\xc3\x9f ?", 12.0f);
        [[maybe_unused]] const float line = atlas.lineHeight(12.0f);
    }
    return 0;
}
