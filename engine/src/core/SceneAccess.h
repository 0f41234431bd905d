// The scene's engine-only entry points for engine code that Scene does not befriend by class (the
// loader's free functions). Not a public header, so game code cannot reach them.
#pragma once

#include <string>

#include "engine/Scene.h"

namespace engine {

class SceneAccess {
public:
    /// Makes an entity that is not active yet and runs no hooks (the loader wires it up first).
    static Entity& makeEntity(Scene& scene, std::string name, Entity* parent) {
        return scene.makeEntity(std::move(name), parent);
    }
    /// Runs creation hooks for a freshly built tree, in pre-order.
    static void activateTree(Scene& scene, Entity& root) { scene.activateTree(root); }
};

}  // namespace engine
