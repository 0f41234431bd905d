// Finding components by their data name, for components of other folders that core code may not include
// (the unit's combat logic, the follow camera, the camera shake). A derived type matches its bases' names.
#pragma once

#include <string_view>

namespace engine {
class Component;
class Entity;
}  // namespace engine

namespace game {

/// The first component of `entity` whose type, or one of its bases, has the data name `typeName`.
[[nodiscard]] engine::Component* findComponentNamed(const engine::Entity& entity, std::string_view typeName);

}  // namespace game
