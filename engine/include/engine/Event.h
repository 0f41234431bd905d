// Event<Args...>: a multicast delegate for the game's static events.
//
// Listeners are (object, member function) pairs compared by identity. Subscribing and unsubscribing
// replace an immutable listener list by compare-and-swap; a publication calls the listeners of the list
// it loaded when it began, in subscription order, so changes made while publishing take effect from the
// next publication. A listener whose object (an entity or component) is gone is skipped. Events belong to
// the main thread, like the rest of the game; the swap is what keeps a publication's list stable.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

/// Registry of every event, so tests can clear all listeners between runs.
class EventRegistry {
public:
    using ResetFn = void (*)(void*);
    static void add(void* event, ResetFn reset);
    static void remove(void* event);
    /// Drops every listener of every event.
    static void resetAll();
};

template <class... Args>
class Event {
public:
    Event() {
        EventRegistry::add(this, [](void* e) { static_cast<Event*>(e)->clear(); });
    }
    ~Event() {
        EventRegistry::remove(this);
        delete listeners_.load();
        for (auto* l : retired_) delete l;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds `fn` on `object`; adding the same pair twice keeps one.
    template <class T>
    void subscribe(T* object, void (T::*fn)(Args...)) {
        Listener l = makeListener(object, fn);
        replace([&](const List& old, List& next) {
            for (auto& x : old)
                if (x.same(l)) return false;
            next = old;
            next.push_back(l);
            return true;
        });
    }
    /// Removes `fn` on `object` if present.
    template <class T>
    void unsubscribe(T* object, void (T::*fn)(Args...)) {
        Listener l = makeListener(object, fn);
        replace([&](const List& old, List& next) {
            bool found = false;
            for (auto& x : old) {
                if (!found && x.same(l))
                    found = true;
                else
                    next.push_back(x);
            }
            return found;
        });
    }
    /// Calls every listener of the current list, in subscription order.
    void publish(Args... args) const {
        const List* list = listeners_.load(std::memory_order_acquire);
        if (!list) return;
        ++publishing_;
        for (const Listener& l : *list)
            if (!l.owned || Object::isAlive(l.owner)) l.call(l, args...);
        --publishing_;
    }
    void operator()(Args... args) const { publish(args...); }
    [[nodiscard]] bool hasListeners() const {
        const List* list = listeners_.load(std::memory_order_acquire);
        return list && !list->empty();
    }
    /// Drops every listener.
    void clear() {
        replace([](const List&, List&) { return true; });
    }

private:
    struct Listener {
        void* object = nullptr;
        alignas(void*) unsigned char fn[2 * sizeof(void*)] = {};
        void (*call)(const Listener&, Args...) = nullptr;
        Handle owner;
        bool owned = false;
        [[nodiscard]] bool same(const Listener& o) const {
            return object == o.object && call == o.call && std::memcmp(fn, o.fn, sizeof fn) == 0;
        }
    };
    using List = std::vector<Listener>;

    template <class T>
    static Listener makeListener(T* object, void (T::*fn)(Args...)) {
        using Fn = void (T::*)(Args...);
        static_assert(sizeof(Fn) <= sizeof(Listener::fn));
        Listener l;
        l.object = object;
        std::memcpy(l.fn, &fn, sizeof(Fn));
        l.call = [](const Listener& self, Args... args) {
            Fn f;
            std::memcpy(&f, self.fn, sizeof(Fn));
            (static_cast<T*>(self.object)->*f)(args...);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            l.owner = object->handle();
            l.owned = true;
        }
        return l;
    }

    // Builds the next list from the current one and swaps it in; retries if another change won the race.
    template <class Edit>
    void replace(Edit edit) {
        auto* next = new List();
        const List* old = listeners_.load(std::memory_order_acquire);
        while (true) {
            next->clear();
            static const List empty;
            if (!edit(old ? *old : empty, *next)) {
                delete next;
                return;
            }
            if (listeners_.compare_exchange_weak(old, next, std::memory_order_acq_rel)) break;
        }
        // A publication in progress may still read the old list; free it once none is.
        if (old) retired_.push_back(old);
        if (publishing_ == 0) {
            for (auto* l : retired_) delete l;
            retired_.clear();
        }
    }

    std::atomic<const List*> listeners_{nullptr};
    std::vector<const List*> retired_;
    mutable int publishing_ = 0;
};

}  // namespace engine
