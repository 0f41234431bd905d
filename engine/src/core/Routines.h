// The routine scheduler: every running routine with its owner and what it waits for, in start order.
#pragma once

#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Names.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Behaviour;

class Routines {
public:
    explicit Routines(Clock& clock) : clock_(clock) {}
    ~Routines();

    /// Takes over a routine owned by `owner` and runs it to its first suspension.
    void start(Behaviour& owner, Name name, Routine routine);
    /// Ends `owner`'s routines named `name`.
    void stop(const Behaviour& owner, Name name);
    /// Ends all of `owner`'s routines.
    void stopAll(const Behaviour& owner);
    /// Ends every routine.
    void clear();

    /// Frame step 3: routines waiting for a fixed step.
    void resumeFixedStep();
    /// Frame step 7: routines waiting for a frame or for elapsed time.
    void resumeFrame();
    /// Frame step 11: routines waiting for the end of the frame.
    void resumeEndOfFrame();

    /// Called by an awaitable: the running routine suspends at `point` until `kind` happens.
    void suspend(std::coroutine_handle<> point, WaitKind kind, double amount);

private:
    struct Record {
        std::coroutine_handle<> root;
        std::coroutine_handle<> resumePoint;
        const Behaviour* owner = nullptr;
        Name name;
        WaitKind wait = WaitKind::Frame;
        double wakeAt = 0.0;
        uint64_t stamp = 0;
        bool running = false;
        bool dead = false;
    };
    template <class Due>
    void resumeWhere(Due due);
    void resume(Record& r);
    void kill(Record& r);
    void sweep();

    Clock& clock_;
    std::vector<std::unique_ptr<Record>> records_;
    Record* current_ = nullptr;
    bool hasDead_ = false;
};

}  // namespace engine
