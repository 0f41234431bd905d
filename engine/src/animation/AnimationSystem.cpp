// The animation service.
#include "AnimationSystem.h"

#include "AnimatorList.h"
#include "engine/animation/Animator.h"

namespace engine {

void AnimationSystem::advance(float scaledDelta) {
    // Animators enabled during the walk wait for the next frame; ones disabled during it are skipped.
    AnimatorList::copyTo(walk_);
    for (const Ref<Animator>& ref : walk_)
        if (Animator* animator = ref.get(); animator && animator->isActiveAndEnabled())
            animator->advance(scaledDelta);
}

}  // namespace engine
