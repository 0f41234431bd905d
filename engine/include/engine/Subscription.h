// Subscription: the move-only ticket an Event hands out; letting it go unsubscribes.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
/// The part of an event's listener table a subscription needs to take itself out.
class ListenerTable {
public:
    virtual ~ListenerTable() = default;
    virtual void remove(uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerTable> table, uint64_t id) : table_(std::move(table)), id_(id) {}
    Subscription(Subscription&& other) noexcept : table_(std::move(other.table_)), id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            table_ = std::move(other.table_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    /// Unsubscribes now; a no-op when already done or when the event is gone.
    void reset() {
        if (id_ == 0) return;
        if (auto table = table_.lock()) table->remove(id_);
        table_.reset();
        id_ = 0;
    }
    /// Whether this still holds a listener.
    [[nodiscard]] bool active() const { return id_ != 0 && !table_.expired(); }

private:
    std::weak_ptr<detail::ListenerTable> table_;
    uint64_t id_ = 0;
};

}  // namespace engine
