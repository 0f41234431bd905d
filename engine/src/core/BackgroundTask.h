// Work done ahead on one background thread: sounds synthesised before they are played, a scene's file
// parsed during the fade before it loads, parsed trees freed after. A task is done by whichever comes to
// it first, the background thread or the caller of take(), so take() never waits for work not begun,
// and the result is the same whoever made it.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

/// One thread running jobs in the order posted. At exit it finishes the job in hand and drops the rest.
class BackgroundWorker {
public:
    static void post(std::function<void()> job);
};

/// Hands `value` to the background thread to be destroyed there (a large tree frees slowly).
template <class T>
void destroyInBackground(T&& value) {
    BackgroundWorker::post([doomed = std::make_shared<std::decay_t<T>>(std::forward<T>(value))] {});
}

template <class T>
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<T()> work) : state_(std::make_shared<State>(std::move(work))) {}

    /// Hands the work to the background thread; a task dropped before the thread comes to it is skipped.
    void start() {
        BackgroundWorker::post([weak = std::weak_ptr<State>(state_)] {
            if (const auto state = weak.lock()) state->runIfWaiting();
        });
    }

    /// The result once made, still held for take(); null before. Never waits.
    [[nodiscard]] const T* peek() const {
        const std::lock_guard lock(state_->mutex);
        return state_->result ? &*state_->result : nullptr;
    }

    /// The result, made here unless the background thread has begun it (then waited for). Once only.
    [[nodiscard]] T take() {
        state_->runIfWaiting();
        std::unique_lock lock(state_->mutex);
        state_->done.wait(lock, [this] { return state_->result.has_value(); });
        return std::move(*state_->result);
    }

private:
    struct State {
        explicit State(std::function<T()> w) : work(std::move(w)) {}

        void runIfWaiting() {
            {
                const std::lock_guard lock(mutex);
                if (claimed) return;
                claimed = true;
            }
            T made = work();
            const std::lock_guard lock(mutex);
            result = std::move(made);
            work = nullptr;
            done.notify_all();
        }

        std::function<T()> work;
        std::mutex mutex;
        std::condition_variable done;
        bool claimed = false;
        std::optional<T> result;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
