// The name table: texts interned once, looked up by id.
#include "engine/Names.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine {
namespace {
struct NameTable {
    // A deque does not move its strings as it grows at the end, so the views used as keys in ids
    // stay valid. Entry 0 is the empty text, so the first interned name gets id 1.
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string_view, uint32_t> ids{{std::string_view(), 0}};
};
NameTable& names() {
    static NameTable t;
    return t;
}
}  // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    auto& t = names();
    if (auto it = t.ids.find(text); it != t.ids.end()) {
        id = it->second;
        return;
    }
    id = static_cast<uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    // The key must view the stored copy, as the argument's text may be gone after the call.
    t.ids.emplace(t.texts.back(), id);
}

const std::string& Name::str() const {
    return names().texts[id];
}

}  // namespace engine
