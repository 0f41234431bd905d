// The handle table behind Object and Ref: one generation per slot, bumped when its object dies.
#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
struct HandleTable {
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> free;
};
HandleTable& table() {
    static HandleTable t;
    return t;
}
}  // namespace

Object::Object() {
    auto& t = table();
    if (t.free.empty()) {
        handle_.index = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(1);
    } else {
        handle_.index = t.free.back();
        t.free.pop_back();
    }
    handle_.generation = t.generations[handle_.index];
}

Object::~Object() {
    auto& t = table();
    ++t.generations[handle_.index];
    t.free.push_back(handle_.index);
}

bool Object::isAlive(Handle handle) {
    auto& t = table();
    return handle.index != 0 && handle.index < t.generations.size() &&
           t.generations[handle.index] == handle.generation;
}

}  // namespace engine
