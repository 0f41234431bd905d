// Routines: behaviour methods that run across frames, written as C++20 coroutines.
//
//   Routine Blink() { while (true) { renderer->setEnabled(!renderer->enabled()); co_await seconds(0.1f); } }
//   startRoutine("Blink", Blink());
//
// A routine runs to its first suspension when started. It belongs to the behaviour that started it and
// ends when stopped, when its owner's entity is deactivated or destroyed, or when its body returns.
#pragma once

#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class [[nodiscard]] Routine {
public:
    struct promise_type {
        /// The routine awaiting this one, resumed when this one ends.
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Whether this holds a routine body.
    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine frame over to the scheduler.
    [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

    // Awaiting another routine runs it inside this one until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// What a suspended routine waits for.
enum class WaitKind { Frame, GameSeconds, RealSeconds, FixedStep, EndOfFrame };

/// The awaitable behind nextFrame(), seconds() and the others.
struct Wait {
    WaitKind kind = WaitKind::Frame;
    double amount = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase.
[[nodiscard]] inline Wait nextFrame() {
    return {WaitKind::Frame, 0.0};
}
/// Resumes once `s` seconds of game time have passed (scaled time: stands still at time scale 0).
[[nodiscard]] inline Wait seconds(float s) {
    return {WaitKind::GameSeconds, s};
}
/// Resumes once `s` seconds of real time have passed, whatever the time scale.
[[nodiscard]] inline Wait realSeconds(float s) {
    return {WaitKind::RealSeconds, s};
}
/// Resumes after the next fixed step's physics and triggers.
[[nodiscard]] inline Wait nextFixedStep() {
    return {WaitKind::FixedStep, 0.0};
}
/// Resumes at the end of this frame, before destruction and scene loads.
[[nodiscard]] inline Wait endOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}

}  // namespace engine
