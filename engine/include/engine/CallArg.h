// The one optional argument of a call by name: none, a string, a float, an int, a bool or an entity.
// Enum parameters take an int or the enum value's name.
#pragma once

#include <string>
#include <variant>

namespace engine {

class Entity;

using CallArg = std::variant<std::monostate, std::string, float, int, bool, Entity*>;

/// The kind an argument holds ("nothing", "a string", ...), for messages.
[[nodiscard]] const char* callArgKind(const CallArg& arg);

}  // namespace engine
