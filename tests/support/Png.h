#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace testing_support {

/// A picture read back from a PNG file, four bytes a pixel, top row first; empty when it could not be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    /// The red, green and blue of the pixel at (x, y), y counted up from the bottom as on screen.
    [[nodiscard]] glm::ivec3 at(int x, int y) const;
};

Picture readPng(const std::string& path);

}  // namespace testing_support
