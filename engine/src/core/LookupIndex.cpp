// Per-type and per-tag lookup lists. The scene calls the add and remove functions exactly when an entity's
// active state flips and when a component comes or goes on an active entity.
#include "engine/LookupIndex.h"

#include "engine/Component.h"
#include "engine/Entity.h"

namespace engine {

LookupIndex::LookupIndex() = default;
LookupIndex::~LookupIndex() = default;

// The key is rebuilt at removal to find the entry again, so both serials must be set before adding
// and stay unchanged while the component is indexed.
LookupIndex::Key LookupIndex::keyOf(const Component& component) {
    return {component.entity().serial(), component.serial()};
}

LookupIndex::Key LookupIndex::keyOf(const Entity& entity) {
    return {entity.serial(), 0};
}

void LookupIndex::addComponent(Component& component) {
    // typeid sees the object's concrete type, so a list holds exactly one type and any member can
    // speak for the whole list when a matcher is asked.
    auto& slot = byType_[typeid(component)];
    if (!slot) {
        slot = std::make_unique<TypeList>();
        typeOrder_.push_back(slot.get());
        // A new concrete type: the lookups asked so far learn whether it is one of theirs.
        for (auto& [type, query] : queries_)
            if (query.matches(component)) query.lists.push_back(slot.get());
    }
    slot->items.insert(keyOf(component), &component);
}

// The list stays when its last item goes, since typeOrder_ and the queries point at it.
void LookupIndex::removeComponent(Component& component) {
    auto it = byType_.find(typeid(component));
    if (it != byType_.end()) it->second->items.erase(keyOf(component));
}

void LookupIndex::addEntity(Entity& entity) {
    auto it = byTag_.find(std::string_view(entity.tag()));
    if (it == byTag_.end()) it = byTag_.emplace(entity.tag(), OrderedList<Entity>()).first;
    it->second.insert(keyOf(entity), &entity);
}

void LookupIndex::removeEntity(Entity& entity) {
    if (auto* list = tagList(entity.tag())) list->erase(keyOf(entity));
}

void LookupIndex::changeTag(Entity& entity, std::string_view oldTag) {
    // The entity already carries its new tag here, so the old list can be reached only through
    // oldTag.
    if (auto* list = tagList(oldTag)) list->erase(keyOf(entity));
    addEntity(entity);
}

// The first lookup of a type tests the known concrete types once and keeps the result; later
// lookups only revisit lists that were empty then. Concrete types first seen afterwards are added
// by addComponent.
LookupIndex::Query& LookupIndex::queryFor(std::type_index type, Matcher matches) {
    auto [it, isNew] = queries_.try_emplace(type);
    Query& query = it->second;
    if (isNew) {
        query.matches = matches;
        for (TypeList* list : typeOrder_) {
            // A matcher needs a live object to test and an empty list has none, so the verdict
            // waits.
            if (list->items.empty())
                query.undecided.push_back(list);
            else
                decide(query, *list);
        }
    } else if (!query.undecided.empty()) {
        settleUndecided(query);
    }
    return query;
}

void LookupIndex::decide(Query& query, TypeList& list) {
    if (query.matches(*list.items.entries().front().item)) query.lists.push_back(&list);
}

void LookupIndex::settleUndecided(Query& query) {
    std::erase_if(query.undecided, [&](TypeList* list) {
        if (list->items.empty()) return false;
        decide(query, *list);
        return true;
    });
}

// The lists are each in key order, so comparing their front entries finds the lowest key without
// merging.
Component* LookupIndex::first(std::type_index type, Matcher matches) {
    const Query& query = queryFor(type, matches);
    const OrderedList<Component>::Entry* best = nullptr;
    for (TypeList* list : query.lists) {
        const auto& entries = list->items.entries();
        if (!entries.empty() && (!best || entries.front().key < best->key)) best = &entries.front();
    }
    return best ? best->item : nullptr;
}

const std::vector<Component*>& LookupIndex::all(std::type_index type, Matcher matches) {
    const Query& query = queryFor(type, matches);
    // The result lives in a member that every call reuses, so the next all() overwrites the vector
    // an earlier caller holds by reference.
    found_.clear();
    if (query.lists.size() == 1) {
        for (const auto& entry : query.lists.front()->items.entries()) found_.push_back(entry.item);
        return found_;
    }
    // Several concrete types: their lists are each in order, so one sort of the union restores it.
    merged_.clear();
    for (TypeList* list : query.lists) {
        const auto& entries = list->items.entries();
        merged_.insert(merged_.end(), entries.begin(), entries.end());
    }
    std::sort(merged_.begin(), merged_.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    for (const auto& entry : merged_) found_.push_back(entry.item);
    return found_;
}

Entity* LookupIndex::firstWithTag(std::string_view tag) {
    auto* list = tagList(tag);
    if (!list) return nullptr;
    const auto& entries = list->entries();
    return entries.empty() ? nullptr : entries.front().item;
}

std::vector<Entity*> LookupIndex::allWithTag(std::string_view tag) {
    std::vector<Entity*> out;
    if (auto* list = tagList(tag)) {
        const auto& entries = list->entries();
        out.reserve(entries.size());
        for (const auto& entry : entries) out.push_back(entry.item);
    }
    return out;
}

// Null means no entity was ever filed under the tag; a list that has since emptied is still
// returned, so firstWithTag checks for both.
LookupIndex::OrderedList<Entity>* LookupIndex::tagList(std::string_view tag) {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? nullptr : &it->second;
}

}  // namespace engine
