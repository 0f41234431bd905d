// Every live event, so tests can drop all listeners between runs.
#include "engine/Event.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<std::pair<void*, EventRegistry::ResetFn>>& events() {
    static std::vector<std::pair<void*, EventRegistry::ResetFn>> e;
    return e;
}
}  // namespace

void EventRegistry::add(void* event, ResetFn reset) {
    events().emplace_back(event, reset);
}

void EventRegistry::remove(void* event) {
    std::erase_if(events(), [event](auto& e) { return e.first == event; });
}

void EventRegistry::resetAll() {
    for (auto& [event, reset] : events()) reset(event);
}

}  // namespace engine
