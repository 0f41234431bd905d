// The directional light component.
#include "engine/render/Light.h"

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

KNOCKABOUT_REFLECT(Light, Behaviour) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("ambient", &Light::ambient);
}

// Picks the first active and enabled light in the order findAll gives them; further lights have no
// effect on the result. Null when there is no current engine or no such light.
Light* Light::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    for (Light* l : engine->scene().findAll<Light>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

Vec3 Light::direction() const {
    return transform().forward();
}

}  // namespace engine
