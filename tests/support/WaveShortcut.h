#pragma once

namespace engine {
class Scene;
}

namespace testing_support {

// A level's fight won at once, for tests about what comes after it: every standing enemy falls to a
// lethal blow it does not defend, and the player steps to the middle of the gate the last cleared wave
// opened. Call it between stretches of play until the level ends.
void winTheFightSoFar(engine::Scene& scene);

}  // namespace testing_support
