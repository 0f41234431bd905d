// The animators that are active and enabled, in the order they were enabled; the animation service
// advances them in that order so runs are reproducible.
#pragma once

#include <vector>

#include "engine/Ref.h"

namespace engine {

class Animator;

class AnimatorList {
public:
    /// Adds an animator that became active.
    static void add(Animator& animator);
    /// Removes an animator that stopped being active.
    static void remove(Animator& animator);
    /// Copies the live animators into `out` (a walk over the copy is safe while callbacks change the list).
    static void copyTo(std::vector<Ref<Animator>>& out);
};

}  // namespace engine
