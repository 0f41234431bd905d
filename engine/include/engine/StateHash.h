// A hash of the whole world: every entity's name, active flag and transform and every reflected field of
// every component, in scene order. Equal worlds hash equal on any run.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Scene;

[[nodiscard]] uint64_t stateHash(const Scene& scene);
/// The hash as 16 hex digits.
[[nodiscard]] std::string stateHashHex(const Scene& scene);

}  // namespace engine
