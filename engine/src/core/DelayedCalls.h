// Delayed calls by name: a min-heap of (due time, scheduling order) holding handles, not pointers.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Names.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class DelayedCalls {
public:
    explicit DelayedCalls(Clock& clock) : clock_(clock) {}

    /// Calls `method` on `target` at the first delayed-call phase with game time ≥ now + delay.
    void schedule(Component& target, Name method, float delay);
    /// Drops all of `target`'s pending calls.
    void cancel(const Component& target);
    /// Moves all of `target`'s pending calls `seconds` later.
    void postpone(const Component& target, float seconds);
    /// Frame step 7: runs the calls that are due, in due-time order, ties in scheduling order.
    void runDue();

private:
    struct Call {
        double due = 0.0;
        uint64_t order = 0;
        Ref<Component> target;
        Name method;
    };
    static bool later(const Call& a, const Call& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }

    Clock& clock_;
    std::vector<Call> heap_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
