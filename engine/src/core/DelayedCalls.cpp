// Delayed calls: due calls run in due order, and a call to a gone component is skipped.
#include "DelayedCalls.h"

#include <algorithm>

#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Log.h"

namespace engine {

void DelayedCalls::schedule(Component& target, Name method, float delay) {
    if (!hasMethod(target, method)) {
        Log::error("schedule: " + std::string(target.typeName()) + " on " + target.entity().name() +
                   " has no method \"" + method.str() + "\"");
        return;
    }
    heap_.push_back({Time::time() + std::max(0.0f, delay), nextOrder_++, Ref<Component>(&target), method});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCalls::cancel(const Component& target) {
    for (auto& c : heap_)
        if (c.target.get() == &target) c.target.reset();
}

void DelayedCalls::postpone(const Component& target, float seconds) {
    if (seconds <= 0.0f) return;
    bool moved = false;
    for (auto& c : heap_) {
        if (c.target.get() != &target) continue;
        c.due += seconds;
        moved = true;
    }
    if (moved) std::make_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCalls::runDue() {
    // Calls scheduled while this phase runs wait for the next one.
    const uint64_t phaseStart = nextOrder_;
    while (!heap_.empty()) {
        const Call& top = heap_.front();
        if (top.due > clock_.gameTime + 1e-6 || top.order >= phaseStart) break;
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Call call = std::move(heap_.back());
        heap_.pop_back();
        if (Component* target = call.target.get()) callMethod(*target, call.method);
    }
}

}  // namespace engine
