// Ref<T>: a weak handle to an entity, a component or an interface a component implements. It reads as
// empty once its target is destroyed, so nothing keeps a dangling pointer across frames.
#pragma once

#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            handle_ = target->handle();
        } else if (auto* object = dynamic_cast<const Object*>(target)) {
            handle_ = object->handle();
        } else {
            target_ = nullptr;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or null once it is gone.
    [[nodiscard]] T* get() const { return target_ && Object::isAlive(handle_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Forgets the target.
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    Handle handle_;
};

}  // namespace engine
