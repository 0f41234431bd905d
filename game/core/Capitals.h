// Names as the interface shows them on plates and tables: in capitals.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

/// `text` with its letters in capitals (ASCII).
[[nodiscard]] inline std::string capitals(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace game
