// The scene's lookup indexes: components by concrete type and entities by tag, each kept in scene order
// (entity creation order, then component order) and holding only what sits on active entities. A lookup
// by an interface or base class answers from the concrete types that derive from it, found once by a cast
// on one of their components and remembered, so a lookup costs what it returns, not the scene's size.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Entity;

class LookupIndex {
public:
    /// Whether a component is of the looked-up type (a dynamic_cast made for that type).
    using Matcher = bool (*)(const Component&);

    LookupIndex();
    ~LookupIndex();
    LookupIndex(const LookupIndex&) = delete;
    LookupIndex& operator=(const LookupIndex&) = delete;

    /// A component became visible to lookups (attached to, or on, an entity that became active).
    void addComponent(Component& component);
    /// A component stopped being visible to lookups.
    void removeComponent(Component& component);
    /// An entity became active: it is found by its tag.
    void addEntity(Entity& entity);
    /// An entity became inactive.
    void removeEntity(Entity& entity);
    /// An active entity's tag changed from `oldTag`.
    void changeTag(Entity& entity, std::string_view oldTag);

    /// The first visible component of `type` (`matches` tests one), or null.
    [[nodiscard]] Component* first(std::type_index type, Matcher matches);
    /// Every visible component of `type`, in scene order; valid until the next call.
    [[nodiscard]] const std::vector<Component*>& all(std::type_index type, Matcher matches);
    /// The first active entity with the tag, or null.
    [[nodiscard]] Entity* firstWithTag(std::string_view tag);
    /// Every active entity with the tag, in scene order.
    [[nodiscard]] std::vector<Entity*> allWithTag(std::string_view tag);

private:
    /// Place in scene order: the entity's creation serial, then the component's.
    struct Key {
        uint64_t entity = 0;
        uint64_t component = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    /// Items sorted by key. Removal leaves a hole that the next read (or a pile of holes) sweeps out,
    /// so tearing down a whole scene costs no quadratic shifting.
    template <class P>
    class OrderedList {
    public:
        struct Entry {
            Key key;
            P* item = nullptr;
        };

        void insert(Key key, P* item) {
            if (entries_.empty() || entries_.back().key < key) {
                entries_.push_back({key, item});
                return;
            }
            auto at = find(key);
            if (at != entries_.end() && at->key == key) {
                if (!at->item) --holes_;
                at->item = item;
                return;
            }
            entries_.insert(at, {key, item});
        }
        void erase(Key key) {
            auto at = find(key);
            if (at == entries_.end() || at->key != key || !at->item) return;
            at->item = nullptr;
            if (++holes_ * 2 > entries_.size()) sweep();
        }
        /// Whether nothing is in the list.
        [[nodiscard]] bool empty() const { return entries_.size() == holes_; }
        /// The live entries, in order.
        [[nodiscard]] const std::vector<Entry>& entries() {
            if (holes_) sweep();
            return entries_;
        }

    private:
        typename std::vector<Entry>::iterator find(Key key) {
            return std::lower_bound(entries_.begin(), entries_.end(), key,
                                    [](const Entry& e, const Key& k) { return e.key < k; });
        }
        void sweep() {
            std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
            holes_ = 0;
        }

        std::vector<Entry> entries_;
        size_t holes_ = 0;
    };

    /// The visible components of one concrete type.
    struct TypeList {
        OrderedList<Component> items;
    };

    /// What a looked-up type (maybe an interface) resolves to.
    struct Query {
        Matcher matches = nullptr;
        /// Concrete types known to be a T.
        std::vector<TypeList*> lists;
        /// Concrete types with no component to test when last looked at.
        std::vector<TypeList*> undecided;
    };

    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    [[nodiscard]] static Key keyOf(const Component& component);
    [[nodiscard]] static Key keyOf(const Entity& entity);
    Query& queryFor(std::type_index type, Matcher matches);
    void decide(Query& query, TypeList& list);
    void settleUndecided(Query& query);
    [[nodiscard]] OrderedList<Entity>* tagList(std::string_view tag);

    std::unordered_map<std::type_index, std::unique_ptr<TypeList>> byType_;
    /// The same lists in the order their types were first seen.
    std::vector<TypeList*> typeOrder_;
    std::unordered_map<std::type_index, Query> queries_;
    std::unordered_map<std::string, OrderedList<Entity>, TagHash, std::equal_to<>> byTag_;
    std::vector<Component*> found_;
    std::vector<OrderedList<Component>::Entry> merged_;
};

}  // namespace engine
