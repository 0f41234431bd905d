// Sandbox movement and sound.
#include "game/sandbox/SandboxMover.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"

namespace game {

// The data name is the class name: scenes say {"type": "SandboxMover", "speed": 4}.
KNOCKABOUT_REFLECT(SandboxMover, engine::Behaviour) {
    t.field("speed", &SandboxMover::speed);
    t.field("limitX", &SandboxMover::limitX);
    t.field("limitZ", &SandboxMover::limitZ);
}

void SandboxMover::onUpdate() {
    engine::Vec3 move(0.0f);
    if (engine::Input::held("left")) move.x -= 1.0f;
    if (engine::Input::held("right")) move.x += 1.0f;
    if (engine::Input::held("up")) move.z += 1.0f;
    if (engine::Input::held("down")) move.z -= 1.0f;
    // Opposite keys cancel to zero, and normalizing a zero vector would divide by zero and spoil
    // the position.
    if (move != engine::Vec3(0.0f)) {
        // Normalizing keeps diagonals no faster than straight moves: left and up give about
        // (-0.71, 0, 0.71), so speed 4 moves about 2.83 per second along each axis.
        engine::Vec3 p = transform().position() + glm::normalize(move) * speed * engine::Time::delta();
        // Each axis is clamped on its own, so a diagonal move still slides along a limit.
        p.x = std::clamp(p.x, -limitX, limitX);
        p.z = std::clamp(p.z, -limitZ, limitZ);
        transform().setPosition(p);
    }
    if (engine::Input::pressed("space"))
        if (auto* source = entity().get<engine::AudioSource>()) source->playOneShot(source->clip);
}

}  // namespace game
