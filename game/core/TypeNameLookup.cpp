// Component lookups by data name through the reflection registry.
#include "game/core/TypeNameLookup.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"

namespace game {
namespace {
bool isNamed(const engine::Component& component, std::string_view typeName) {
    for (const engine::TypeInfo* t = component.typeInfo(); t; t = t->base())
        if (t->name == typeName) return true;
    return false;
}
}  // namespace

engine::Component* findComponentNamed(const engine::Entity& entity, std::string_view typeName) {
    for (const auto& c : entity.components())
        if (isNamed(*c, typeName)) return c.get();
    return nullptr;
}

}  // namespace game
