// The routine scheduler: resumes each suspended routine at the frame step it waits for.
#include "Routines.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Waits for time tolerate the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Wait::await_suspend(std::coroutine_handle<> handle) const noexcept {
    Engine::current().routines().suspend(handle, kind, amount);
}

Routines::~Routines() {
    clear();
}

void Routines::start(Behaviour& owner, Name name, Routine routine) {
    auto handle = routine.release();
    if (!handle) return;
    auto record = std::make_unique<Record>();
    record->root = handle;
    record->resumePoint = handle;
    record->owner = &owner;
    record->name = name;
    // Records are held by pointer, so r stays valid when the routine starts others and records_
    // grows.
    Record& r = *record;
    records_.push_back(std::move(record));
    resume(r);
}

void Routines::stop(const Behaviour& owner, Name name) {
    for (auto& r : records_)
        if (!r->dead && r->owner == &owner && r->name == name) kill(*r);
}

void Routines::stopAll(const Behaviour& owner) {
    for (auto& r : records_)
        if (!r->dead && r->owner == &owner) kill(*r);
}

void Routines::clear() {
    for (auto& r : records_)
        if (!r->dead) kill(*r);
    sweep();
}

void Routines::suspend(std::coroutine_handle<> point, WaitKind kind, double amount) {
    if (!current_) {
        Log::error("Routine: awaited outside a running routine; it will never resume");
        return;
    }
    Record& r = *current_;
    r.resumePoint = point;
    r.wait = kind;
    // Marks the fixed step or frame in which the wait began, so resumeFixedStep and resumeFrame
    // cannot wake it within the same one.
    r.stamp = kind == WaitKind::FixedStep ? clock_.fixedStepCount : clock_.frameCount;
    if (kind == WaitKind::GameSeconds) r.wakeAt = Time::time() + amount;
    // With realTime at 2.0 and an amount of 0.5, wakeAt is 2.5 and the routine is due from about
    // 2.499999 on.
    if (kind == WaitKind::RealSeconds) r.wakeAt = clock_.realTime + amount;
}

void Routines::resume(Record& r) {
    // A routine may start another while it runs, so the outer one is put back afterwards;
    // suspend() books a wait on whichever is current.
    Record* outer = current_;
    current_ = &r;
    r.running = true;
    r.resumePoint.resume();
    r.running = false;
    current_ = outer;
    // running is already false here, so this kill also destroys a routine that was stopped while
    // on the stack.
    if (r.root.done() || r.dead) kill(r);
}

void Routines::kill(Record& r) {
    r.dead = true;
    hasDead_ = true;
    // A routine that is on the stack ends when it next suspends; resume() comes back here then.
    if (r.running || !r.root) return;
    // The root is emptied before the frame is destroyed, so a destructor in that frame that stops
    // routines cannot destroy it twice.
    auto root = std::exchange(r.root, {});
    root.destroy();
}

template <class Due>
void Routines::resumeWhere(Due due) {
    // Routines started during this walk are not visited by it.
    const size_t n = records_.size();
    for (size_t i = 0; i < n && i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (!r.dead && !r.running && due(r)) resume(r);
    }
    sweep();
}

void Routines::resumeFixedStep() {
    resumeWhere(
        [this](const Record& r) { return r.wait == WaitKind::FixedStep && r.stamp < clock_.fixedStepCount; });
}

void Routines::resumeFrame() {
    resumeWhere([this](const Record& r) {
        // A wait begun in this frame is never due in it, even one of zero seconds.
        if (r.stamp >= clock_.frameCount) return false;
        switch (r.wait) {
            case WaitKind::Frame:
                return true;
            case WaitKind::GameSeconds:
                return clock_.gameTime + kTimeEpsilon >= r.wakeAt;
            case WaitKind::RealSeconds:
                return clock_.realTime + kTimeEpsilon >= r.wakeAt;
            default:
                return false;
        }
    });
}

void Routines::resumeEndOfFrame() {
    // There is no stamp test, so a wait begun earlier in this frame ends with it. The walk visits
    // a routine only once, so one that waits again here holds until the next call.
    resumeWhere([](const Record& r) { return r.wait == WaitKind::EndOfFrame; });
}

void Routines::sweep() {
    // While a routine runs, callers up the stack still hold references to records, so removal
    // waits for a sweep with nothing running.
    if (!hasDead_ || current_) return;
    hasDead_ = false;
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->dead && !r->running; });
}

}  // namespace engine
