// An entity: a named, tagged, layered node of the scene with a transform and an ordered list of
// components. The scene owns entities; entities own their components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class Entity : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index, 0–31.
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer);
    /// Counts layer and parent changes of every entity, so caches of either can tell when to refresh.
    [[nodiscard]] static uint64_t layoutChanges() { return layoutChanges_; }

    /// The own active flag.
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    /// Active and all ancestors active.
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own active flag; behaviours get onEnable/onDisable as the hierarchy state changes.
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Entity* parent() const;
    [[nodiscard]] Scene& scene() const { return scene_; }

    /// Marked by destroy(); still fully alive until the end of the frame.
    [[nodiscard]] bool markedForDestroy() const { return markedForDestroy_; }
    /// Creation order number, stable across runs of the same input.
    [[nodiscard]] uint64_t serial() const { return serial_; }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The first component that is a T (T may be an interface), or null.
    template <class T>
    [[nodiscard]] T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Every component that is a T.
    template <class T>
    [[nodiscard]] std::vector<T*> getAll() const {
        std::vector<T*> out;
        appendAll(out);
        return out;
    }
    /// This entity's T, else the first T of its active descendants, depth first.
    template <class T>
    [[nodiscard]] T* findInChildren() const {
        if (auto* t = get<T>()) return t;
        for (Transform* child : transform_.children())
            if (child->entity().activeSelf())
                if (auto* t = child->entity().findInChildren<T>()) return t;
        return nullptr;
    }
    /// Every T of this entity and its active descendants, depth first.
    template <class T>
    [[nodiscard]] std::vector<T*> findAllInChildren() const {
        std::vector<T*> out;
        collectInChildren(out);
        return out;
    }
    /// This entity's T, else the nearest ancestor's.
    template <class T>
    [[nodiscard]] T* findInParent() const {
        for (const Entity* e = this; e; e = e->parent())
            if (auto* t = e->get<T>()) return t;
        return nullptr;
    }

    /// Adds a component at run time; it gets onCreate and onEnable at once when the entity is active.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component), typeInfoOf(typeid(T)), phasesOf<T>(), updateOrderOf<T>());
        return ref;
    }

    /// Adds a component built elsewhere (the loader); hooks run as for add().
    void attach(std::unique_ptr<Component> component, const TypeInfo* type, uint8_t phases, int updateOrder);

private:
    friend class Scene;
    friend class Transform;
    static inline uint64_t layoutChanges_ = 0;
    [[nodiscard]] static const TypeInfo* typeInfoOf(const std::type_info& type);
    template <class T>
    void appendAll(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out) const {
        appendAll(out);
        for (Transform* child : transform_.children())
            if (child->entity().activeSelf()) child->entity().collectInChildren(out);
    }

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool created_ = false;
    bool markedForDestroy_ = false;
    bool keep_ = false;
    // Set once the loader has wired the tree up; hooks run only from then on.
    bool wired_ = false;
    bool dead_ = false;
    uint64_t serial_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
