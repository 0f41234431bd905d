// What the renderer draws over the scene: a list of screen quads and text runs, in order, back to front.
// Coordinates are pixels with the origin at the bottom left of the screen (y up). The UI canvas fills a
// list each frame; anything else (the sandbox's label, debug text) may add to it too.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// A rectangle on screen: its bottom-left corner and size, in pixels (y up).
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// A filled or textured rectangle.
struct UiQuad {
    ScreenRect rect;
    Color color;
    /// "" for a plain colour; else a texture name as for MeshRenderer ("Blob" or a texture asset).
    std::string texture;
    /// Texture coordinates of the rect's bottom-left (x, y) and top-right (z, w) corners.
    Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};

/// A run of text laid out inside a rectangle; "\n" breaks lines.
struct UiText {
    ScreenRect rect;
    std::string text;
    /// Height of a line of type in pixels.
    float fontSize = 24.0f;
    Color color;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
};

class UiDrawList {
public:
    using Item = std::variant<UiQuad, UiText>;

    /// Adds a quad on top of what is there.
    void add(UiQuad quad) { items_.emplace_back(std::move(quad)); }
    /// Adds a text run on top of what is there.
    void add(UiText text) { items_.emplace_back(std::move(text)); }
    /// Everything, back to front.
    [[nodiscard]] const std::vector<Item>& items() const { return items_; }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    /// Drops every item.
    void clear() { items_.clear(); }

private:
    std::vector<Item> items_;
};

}  // namespace engine
