// The behaviours of one class that are enabled on active entities, in scene order. The class adds itself
// in onEnable and takes itself out in onDisable, as the update lists do, so a per-frame question such as
// "the main camera" needs no walk of the scene.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Entity.h"

namespace engine {

template <class T>
class EnabledList {
public:
    /// Takes in a behaviour that has just been enabled.
    void add(T& item) {
        auto at = std::lower_bound(items_.begin(), items_.end(), &item, &before);
        if (at == items_.end() || *at != &item) items_.insert(at, &item);
    }
    /// Lets go of a behaviour that has just been disabled.
    void remove(T& item) { std::erase(items_, &item); }
    /// The enabled ones, in scene order.
    [[nodiscard]] const std::vector<T*>& items() const { return items_; }

private:
    static bool before(const T* a, const T* b) {
        const uint64_t ea = a->entity().serial();
        const uint64_t eb = b->entity().serial();
        return ea != eb ? ea < eb : a->serial() < b->serial();
    }

    std::vector<T*> items_;
};

}  // namespace engine
