// The engine's smoke-test scene, "Sandbox". Its player: moves its entity over the floor with the arrow keys
// and plays its audio source's clip once each time space goes down.
#pragma once

#include "engine/Component.h"

namespace engine {

class SandboxMover : public Behaviour {
public:
    /// Metres per second.
    float speed = 4.0f;
    /// How far from the centre it may go, along x and z.
    float limitX = 9.0f;
    float limitZ = 3.5f;

    void onUpdate() override;
};

}  // namespace engine
