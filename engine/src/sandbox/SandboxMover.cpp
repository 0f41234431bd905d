// Sandbox movement and sound.
#include "SandboxMover.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"

namespace engine {

// Registers the tunable fields and, on each update, steps the entity by the held arrow keys, keeps
// it within the limits and plays its clip on a space press.
KNOCKABOUT_REFLECT(SandboxMover, Behaviour) {
    t.field("speed", &SandboxMover::speed);
    t.field("limitX", &SandboxMover::limitX);
    t.field("limitZ", &SandboxMover::limitZ);
}

void SandboxMover::onUpdate() {
    Vec3 move(0.0f);
    if (Input::held("left")) move.x -= 1.0f;
    if (Input::held("right")) move.x += 1.0f;
    if (Input::held("up")) move.z += 1.0f;
    if (Input::held("down")) move.z -= 1.0f;
    if (move != Vec3(0.0f)) {
        // Normalizing keeps diagonals at the same speed: (1, 0, 1) becomes about (0.71, 0, 0.71).
        Vec3 p = transform().position() + glm::normalize(move) * speed * Time::delta();
        // Clamping needs a limit of zero or more, or the bounds would cross.
        p.x = std::clamp(p.x, -limitX, limitX);
        p.z = std::clamp(p.z, -limitZ, limitZ);
        transform().setPosition(p);
    }
    if (Input::pressed("space"))
        if (auto* source = entity().get<AudioSource>()) source->playOneShot(source->clip);
}

}  // namespace engine
