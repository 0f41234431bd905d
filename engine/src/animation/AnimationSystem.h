// The animation service (frame step 8): advances every live animator by the frame's scaled delta.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Services.h"

namespace engine {

class Animator;

class AnimationSystem : public AnimationService {
public:
    /// Advances each animator that is active and enabled, once, in the order they were enabled.
    void advance(float scaledDelta) override;

private:
    std::vector<Ref<Animator>> walk_;
};

}  // namespace engine
