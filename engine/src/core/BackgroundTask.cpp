// The background thread, started at its first job.
#include "BackgroundTask.h"

#include <deque>
#include <thread>

namespace engine {
namespace {

class Worker {
public:
    static Worker& instance() {
        static Worker worker;
        return worker;
    }

    void post(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

private:
    Worker() : thread_([this] { run(); }) {}

    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    // Last, so the thread starts once the rest is built.
    std::thread thread_;
};

}  // namespace

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser build without threads drops the job: its task is then made by take(), when first needed,
// and whatever the job held is freed here.
void BackgroundWorker::post(std::function<void()> job) {
    job = nullptr;
}
#else
void BackgroundWorker::post(std::function<void()> job) {
    Worker::instance().post(std::move(job));
}
#endif

}  // namespace engine
