// Sandbox movement and sound.
#include "SandboxMover.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SandboxInput.h"

namespace engine {

// Registers the mover's speed and limits, then on each update turns the held arrow keys into a
// step on the x-z plane and plays the clip when space goes down.
KNOCKABOUT_REFLECT(SandboxMover, Behaviour) {
    t.field("speed", &SandboxMover::speed);
    t.field("limitX", &SandboxMover::limitX);
    t.field("limitZ", &SandboxMover::limitZ);
}

void SandboxMover::onUpdate() {
    Vec3 move(0.0f);
    if (SandboxInput::held("left")) move.x -= 1.0f;
    if (SandboxInput::held("right")) move.x += 1.0f;
    if (SandboxInput::held("up")) move.z += 1.0f;
    if (SandboxInput::held("down")) move.z -= 1.0f;
    // Opposite keys cancel to zero, and normalizing a zero vector would give NaN.
    if (move != Vec3(0.0f)) {
        Vec3 p = transform().position() + glm::normalize(move) * speed * Time::delta();
        p.x = std::clamp(p.x, -limitX, limitX);
        p.z = std::clamp(p.z, -limitZ, limitZ);
        transform().setPosition(p);
    }
    const bool space = SandboxInput::held("space");
    if (space && !spaceWasHeld_)
        if (auto* source = entity().get<AudioSource>()) source->playOneShot(source->clip);
    // Stored on every update, so holding space plays the clip once and letting go arms it again.
    spaceWasHeld_ = space;
}

}  // namespace engine
