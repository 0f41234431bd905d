// Base of everything a Ref can point to: entities and components. Each object owns a slot in a
// process-wide table whose generation changes when the object dies, so stale handles read as empty.
#pragma once

#include <cstdint>

namespace engine {

/// A generation-checked identity; index 0 is "nothing".
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's identity.
    [[nodiscard]] Handle handle() const { return handle_; }
    /// Whether the object a handle names still exists.
    [[nodiscard]] static bool isAlive(Handle handle);

private:
    Handle handle_;
};

}  // namespace engine
