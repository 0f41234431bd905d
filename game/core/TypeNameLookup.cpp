// Component lookups by data name through the reflection registry.
#include "game/core/TypeNameLookup.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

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

bool sceneHasComponentNamed(const engine::Scene& scene, std::string_view typeName) {
    for (const engine::Component* c : scene.findAll<engine::Component>())
        if (isNamed(*c, typeName)) return true;
    return false;
}

}  // namespace game
