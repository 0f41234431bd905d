// The player of the engine's smoke-test scene, "Sandbox", and the worked example of a game component:
// moves its entity over the floor with the arrow keys and plays its audio source's clip once each time
// space goes down.
#pragma once

#include "engine/Component.h"

namespace game {

class SandboxMover : public engine::Behaviour {
public:
    /// Metres per second.
    float speed = 4.0f;
    /// How far from the centre it may go along x.
    float limitX = 9.0f;
    /// How far from the centre it may go along z.
    float limitZ = 3.5f;

    void onUpdate() override;
};

}  // namespace game
