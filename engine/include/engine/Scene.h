// The live world: every entity of the loaded scene and the roots kept across scene loads, in creation
// order. It runs the lifecycle hooks, keeps the per-phase update lists and carries out destruction at the
// end of the frame.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Entity.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class Template;

class Scene {
public:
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
    /// The first T on an active entity, in scene order.
    template <class T>
    [[nodiscard]] T* find() const {
        for (auto& e : entities_)
            if (e->activeInHierarchy())
                if (auto* t = e->get<T>()) return t;
        return nullptr;
    }
    /// Every T on active entities, in scene order.
    template <class T>
    [[nodiscard]] std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (auto& e : entities_)
            if (e->activeInHierarchy()) e->appendAll(out);
        return out;
    }
    /// The first active entity with the tag.
    [[nodiscard]] Entity* findWithTag(std::string_view tag) const;
    /// Every active entity with the tag.
    [[nodiscard]] std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    /// The first active entity with the name.
    [[nodiscard]] Entity* findByName(std::string_view name) const;

    // ---- used by the engine and the loader ----

    /// Makes an entity that is not active yet and runs no hooks (the loader wires it up first).
    Entity& makeEntity(std::string name, Entity* parent);
    /// Runs creation hooks for a freshly built tree, in pre-order.
    void activateTree(Entity& root);
    /// Starts behaviours waiting for onStart, in the order they were enabled.
    void runPendingStarts();
    /// Calls one per-frame hook on every behaviour that uses it, in start order.
    void runPhase(Phase phase);
    /// Removes what destroy() marked and is due.
    void processDestroyQueue();
    /// Destroys everything not kept across scenes, at once.
    void unloadAllButKept();
    /// Hooks called by Entity and Behaviour on state changes.
    void onActiveChanged(Entity& entity);
    void onEnabledChanged(Behaviour& behaviour);
    void onComponentAttached(Entity& entity, Component& component);

private:
    void setHierarchyActive(Entity& entity, bool parentActive);
    void createBehaviour(Behaviour& b);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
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
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Behaviour*> pendingStarts_;
    std::array<std::vector<Behaviour*>, 3> phases_;
    std::vector<Ref<Entity>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool phasesDirty_ = false;
    bool anyDead_ = false;
};

}  // namespace engine
