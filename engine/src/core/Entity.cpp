// Entity state changes are handed to the scene, which runs the hooks.
#include "engine/Entity.h"

#include <utility>

#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace engine {

Entity::Entity(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() {
    // Components go first: they may still look at the transform while they die.
    components_.clear();
}

void Entity::setTag(std::string tag) {
    if (tag == tag_) return;
    // The new tag is in place before the scene hears of it; the old one travels along because the
    // lookup index still files the entity under it.
    const std::string old = std::exchange(tag_, std::move(tag));
    scene_.onTagChanged(*this, old);
}

void Entity::setLayer(int layer) {
    // Layers run from 0 to 31, so -3 becomes 0 and 40 becomes 31. Comparing after the clamp means
    // that asking for 40 on layer 31 counts as no change.
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    ++layoutChanges_;
}

void Entity::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.onActiveChanged(*this);
}

Entity* Entity::parent() const {
    return transform_.parent() ? &transform_.parent()->entity() : nullptr;
}

void Entity::attach(std::unique_ptr<Component> component, const TypeInfo* type, uint8_t phases,
                    int updateOrder) {
    if (!component) return;
    // Owner, type, phases and order must be set before the scene is told: on an active entity it
    // may run onCreate at once.
    component->entity_ = this;
    component->type_ = type;
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
        b->phases_ = phases;
        b->updateOrder_ = updateOrder;
    }
    Component& c = *component;
    components_.push_back(std::move(component));
    scene_.onComponentAttached(*this, c);
}

const TypeInfo* Entity::typeInfoOf(const std::type_info& type) {
    return TypeRegistry::byType(type);
}

}  // namespace engine
