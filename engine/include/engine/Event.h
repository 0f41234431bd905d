// Event<Args...>: a multicast delegate for the game's static events, published and heard on the main
// thread.
//
// Listeners are (object, member function) pairs compared by identity, kept in subscription order. A
// publication calls the listeners subscribed when it began: one added during it waits for the next, one
// removed during it is still called by it, unless its object (an entity or component) is gone.
// `subscribe` hands out a Subscription that unsubscribes when it is destroyed; a behaviour can use
// `Behaviour::listen`, which ends the subscription when the behaviour is disabled or destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Subscription.h"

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
    Event() : table_(std::make_shared<Table>()) {
        EventRegistry::add(this, [](void* e) { static_cast<Event*>(e)->clear(); });
    }
    ~Event() { EventRegistry::remove(this); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds `fn` on `object`. Adding a pair already subscribed keeps the one and returns an empty
    /// subscription.
    template <class T>
    [[nodiscard]] Subscription subscribe(T* object, void (T::*fn)(Args...)) {
        Listener l = makeListener(object, fn);
        for (const Listener& x : table_->listeners)
            if (x.removedAt == kNever && x.same(l)) return {};
        l.id = ++table_->lastId;
        l.addedAt = ++table_->version;
        table_->listeners.push_back(l);
        return {table_, l.id};
    }
    /// Calls every listener subscribed when the publication began, in subscription order.
    void publish(Args... args) const {
        Table& t = *table_;
        const uint64_t version = t.version;
        const size_t count = t.listeners.size();
        ++t.publishing;
        for (size_t i = 0; i < count; ++i) {
            // A copy: a listener may subscribe another and so move the list.
            const Listener l = t.listeners[i];
            if (l.addedAt > version || l.removedAt <= version) continue;
            if (l.owned && !Object::isAlive(l.owner)) continue;
            l.call(l, args...);
        }
        if (--t.publishing == 0) t.compact();
    }
    void operator()(Args... args) const { publish(args...); }
    [[nodiscard]] bool hasListeners() const {
        for (const Listener& l : table_->listeners)
            if (l.removedAt == kNever) return true;
        return false;
    }
    /// Drops every listener; their subscriptions become no-ops.
    void clear() {
        for (Listener& l : table_->listeners) table_->markRemoved(l);
        table_->compact();
    }

private:
    static constexpr uint64_t kNever = UINT64_MAX;

    struct Listener {
        void* object = nullptr;
        alignas(void*) unsigned char fn[2 * sizeof(void*)] = {};
        void (*call)(const Listener&, Args...) = nullptr;
        Handle owner;
        bool owned = false;
        uint64_t id = 0;
        // Versions of the table when the listener was added and removed: a publication sees the
        // listeners alive at the version it started with.
        uint64_t addedAt = 0;
        uint64_t removedAt = kNever;
        [[nodiscard]] bool same(const Listener& o) const {
            return object == o.object && call == o.call && std::memcmp(fn, o.fn, sizeof fn) == 0;
        }
    };

    struct Table final : detail::ListenerTable {
        std::vector<Listener> listeners;
        uint64_t lastId = 0;
        uint64_t version = 0;
        int publishing = 0;

        void remove(uint64_t id) override {
            for (Listener& l : listeners)
                if (l.id == id) markRemoved(l);
            compact();
        }
        void markRemoved(Listener& l) {
            if (l.removedAt == kNever) l.removedAt = ++version;
        }
        // Removed listeners stay in place while a publication may still call them.
        void compact() {
            if (publishing == 0) std::erase_if(listeners, [](const Listener& l) { return l.removedAt != kNever; });
        }
    };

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

    std::shared_ptr<Table> table_;
};

}  // namespace engine
