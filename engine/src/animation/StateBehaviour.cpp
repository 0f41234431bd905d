// The registry of state behaviour classes by data name.
#include "engine/animation/StateBehaviour.h"

#include <map>

#include "engine/Reflection.h"

namespace engine {
namespace {
std::map<std::string, StateBehaviour::Factory, std::less<>>& factories() {
    static std::map<std::string, StateBehaviour::Factory, std::less<>> f;
    return f;
}
}  // namespace

bool StateBehaviour::registerFactory(std::string name, Factory factory) {
    factories()[std::move(name)] = std::move(factory);
    return true;
}

StateBehaviour::Made StateBehaviour::make(std::string_view name) {
    auto it = factories().find(name);
    if (it == factories().end()) return {};
    return it->second();
}

// The base is reflected so subclasses' field lookups can walk up to it.
KNOCKABOUT_REFLECT_NAMED(StateBehaviour, StateBehaviour, "StateBehaviour") {}

}  // namespace engine
