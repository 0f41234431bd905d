/*
 * Decodes a PNG with stb_image and looks up its pixels by screen position. readPng() always asks
 * for four channels, which at() relies on for its index. A failed read leaves rgba empty, and at()
 * checks no bounds, so callers must test for that first.
 */
#include "support/Png.h"

#include <fstream>
#include <iterator>

#include <stb/stb_image.h>

namespace testing_support {

glm::ivec3 Picture::at(int x, int y) const {
    // In a picture 4 wide and 3 high, at(1, 0) reads stored row 2: (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

Picture readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture p;
    int channels = 0;
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                              &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

}  // namespace testing_support
