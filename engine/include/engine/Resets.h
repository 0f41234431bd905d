// Process-wide state (events, static lists, global holders) registers a reset here; the test world runs
// them all between tests so no test sees another's leftovers.
#pragma once

namespace engine {

class Resets {
public:
    using Fn = void (*)();
    /// Registers a reset; returns true so it can initialise a static.
    static bool add(Fn reset);
    /// Runs every registered reset, then drops all event listeners.
    static void runAll();
};

}  // namespace engine
