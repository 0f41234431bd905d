// Interned names: method, routine and parameter names compared as integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// An interned name; 0 is the empty name.
struct Name {
    uint32_t id = 0;
    Name() = default;
    /// Interns `text`.
    Name(std::string_view text);
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}
    /// The text of this name.
    [[nodiscard]] const std::string& str() const;
    [[nodiscard]] bool empty() const { return id == 0; }
    friend bool operator==(Name, Name) = default;
};

}  // namespace engine
