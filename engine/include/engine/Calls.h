// Calls by name: methods registered by reflection, called on all components of an entity
// (sendMessage), later on one component (Behaviour::schedule), or from animation events and UI buttons.
#pragma once

#include "engine/CallArg.h"
#include "engine/Names.h"

namespace engine {

class Entity;
class Component;
struct MethodInfo;

/// Whether a message without any receiver is an error.
enum class SendOptions { DontRequireReceiver, RequireReceiver };

/// Calls `method` on every component of `entity` that has it, disabled ones too. Returns how many did.
int sendMessage(Entity& entity, Name method, const CallArg& arg = {},
                SendOptions options = SendOptions::DontRequireReceiver);

/// Whether `component`'s type (or a base) has a method of that name.
[[nodiscard]] bool hasMethod(const Component& component, Name method);

/// Calls one component's method by name; false (and a logged error) when it has none or the argument
/// does not fit.
bool callMethod(Component& component, Name method, const CallArg& arg = {});

}  // namespace engine
