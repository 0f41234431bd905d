// Key names inside hint texts.
#include "game/input/KeyHints.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "game/input/KeyBindings.h"

namespace game {
namespace {
using engine::Key;

// The four moves of a layout in one word.
[[nodiscard]] std::string moveLabel(const KeyLayout& keys) {
    // Only the four arrows in their own directions earn the short word; with left and right
    // swapped, the keys are listed instead.
    if (keys.up == Key::Up && keys.left == Key::Left && keys.down == Key::Down && keys.right == Key::Right)
        return "Arrows";
    const std::array<std::string, 4> labels{hintLabel(keys.up), hintLabel(keys.left), hintLabel(keys.down),
                                            hintLabel(keys.right)};
    // Single-character labels run together, as in "WASD"; one longer label puts a slash between
    // all four, so moving left to the left arrow gives "W/Left/S/D".
    bool letters = true;
    for (const std::string& label : labels) letters = letters && label.size() == 1;
    std::string joined;
    for (const std::string& label : labels) joined += (joined.empty() || letters ? "" : "/") + label;
    return joined;
}

// What "{P ACTION}" stands for, if it is a placeholder.
[[nodiscard]] std::optional<std::string> placeholder(std::string_view inside) {
    // The length test comes first because it guards the two index reads. The digit then becomes a
    // zero-based player: '1' gives 0.
    if (inside.size() < 3 || (inside[0] != '1' && inside[0] != '2') || inside[1] != ' ') return std::nullopt;
    const KeyLayout& keys = KeyBindings::layout(inside[0] - '1');
    const std::string_view name = inside.substr(2);
    if (name == "move") return moveLabel(keys);
    if (const std::optional<KeyAction> action = KeyBindings::actionByWord(name)) return hintLabel(keys[*action]);
    return std::nullopt;
}
}  // namespace

std::string hintLabel(Key key) {
    // Key names are lower case: "z", "space", "left shift".
    std::string label(engine::keyName(key));
    // The cast to unsigned char matters: toupper is undefined for negative char values.
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

std::string describeKeys(std::string_view format) {
    std::string out;
    size_t at = 0;
    while (at < format.size()) {
        const size_t open = format.find('{', at);
        const size_t close = open == std::string_view::npos ? open : format.find('}', open);
        // An unclosed brace ends the loop, and the tail copy below keeps it as plain text.
        if (close == std::string_view::npos) break;
        out += format.substr(at, open - at);
        // For "{1 punch} punch", open is 0 and close is 8, so "1 punch" is looked up, "Z" is
        // appended and the scan resumes at 9. Inserted text is never scanned again.
        const std::optional<std::string> named = placeholder(format.substr(open + 1, close - open - 1));
        out += named ? *named : std::string(format.substr(open, close - open + 1));
        at = close + 1;
    }
    out += format.substr(std::min(at, format.size()));
    return out;
}

}  // namespace game
