// The live world: every entity of the loaded scene and the roots kept across scene loads, in creation
// order. It runs the lifecycle hooks, keeps the per-phase update lists and the lookup indexes, and carries
// out destruction at the end of the frame.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Entity.h"
#include "engine/LookupIndex.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class Template;

class Scene {
public:
    /// Entities a scene holds at most: spawning past it is refused, so content that spawns without end
    /// cannot eat the machine's memory.
    static constexpr size_t kMaxEntities = 200000;

    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Creates an empty entity, active, under `parent` (a root when null), and runs its hooks.
    Entity& createEntity(std::string name, Entity* parent = nullptr);
    /// Builds an entity tree from a template; a given pose is in world space, else the template's own is
    /// kept. Hooks run before it returns. Null (and a logged error) when the template is null.
    Entity* spawn(const Template* templ, std::optional<Vec3> position = std::nullopt,
                  std::optional<Quat> rotation = std::nullopt, Entity* parent = nullptr);
    /// Marks an entity (and its children) for removal at the end of the frame, or after `delay` seconds.
    void destroy(Entity& entity, float delay = 0.0f);
    /// Removes one component at the end of the frame.
    void destroy(Component& component);
    /// Keeps a root entity alive through scene loads.
    void keepAcrossScenes(Entity& entity);

    /// Every entity, in creation order.
    [[nodiscard]] const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    /// The first T on an active entity, in scene order (T may be an interface).
    template <class T>
    [[nodiscard]] T* find() const {
        return cast<T>(index_.first(typeid(T), &isA<T>));
    }
    /// Every T on active entities, in scene order.
    template <class T>
    [[nodiscard]] std::vector<T*> findAll() const {
        const std::vector<Component*>& found = index_.all(typeid(T), &isA<T>);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(cast<T>(c));
        return out;
    }
    /// The first active entity with the tag, in scene order.
    [[nodiscard]] Entity* findWithTag(std::string_view tag) const;
    /// Every active entity with the tag, in scene order.
    [[nodiscard]] std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    /// The first active entity with the name (a walk of the scene).
    [[nodiscard]] Entity* findByName(std::string_view name) const;

private:
    // The engine's own entry points; the loader reaches them through SceneAccess.
    friend class Engine;
    friend class Entity;
    friend class Behaviour;
    friend class Transform;
    friend class SceneAccess;

    /// One update order's share of a phase, in start order.
    struct PhaseGroup {
        int order = 0;
        std::vector<Behaviour*> behaviours;
    };

    template <class T>
    static bool isA(const Component& c) {
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return dynamic_cast<const T*>(&c) != nullptr;
    }
    template <class T>
    static T* cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }

    /// Makes an entity that is not active yet and runs no hooks (the loader wires it up first).
    Entity& makeEntity(std::string name, Entity* parent);
    /// Runs creation hooks for a freshly built tree, in pre-order.
    void activateTree(Entity& root);
    /// Starts behaviours waiting for onStart, in the order they were enabled.
    void runPendingStarts();
    /// Calls one per-frame hook on every behaviour that uses it, by update order, then start order.
    void runPhase(Phase phase);
    /// Removes what destroy() marked and is due.
    void processDestroyQueue();
    /// Destroys everything not kept across scenes, at once.
    void unloadAllButKept();
    /// Hooks called by Entity, Transform and Behaviour on state changes.
    void onActiveChanged(Entity& entity);
    void onEnabledChanged(Behaviour& behaviour);
    void onComponentAttached(Entity& entity, Component& component);
    void onTagChanged(Entity& entity, std::string_view oldTag);

    void setHierarchyActive(Entity& entity, bool parentActive);
    void indexEntity(Entity& entity, bool visible);
    void createBehaviour(Behaviour& b);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void addToPhase(Phase phase, Behaviour& b);
    void markTree(Entity& entity);
    void teardown(Entity& entity);
    void removeComponent(Component& component);
    void compactPhases();
    void eraseDead();

    struct DelayedDestroy {
        double due = 0.0;
        Ref<Entity> entity;
    };

    Engine& engine_;
    uint64_t nextSerial_ = 1;
    uint64_t nextComponentSerial_ = 1;
    std::vector<std::unique_ptr<Entity>> entities_;
    /// Whether the entity cap has been reported.
    bool toldFull_ = false;
    std::vector<Behaviour*> pendingStarts_;
    /// Per phase, groups by ascending update order.
    std::array<std::vector<PhaseGroup>, 3> phases_;
    std::vector<Ref<Entity>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool phasesDirty_ = false;
    bool anyDead_ = false;
    // Lookups are const for their callers; the index only tidies itself while answering.
    mutable LookupIndex index_;
};

}  // namespace engine
