// Reflection mistakes that must stop the build, one per macro; with none defined the file compiles, which
// shows that the failures come from the mistakes themselves.
#include <cstdint>

#include "engine/Reflection.h"

namespace misuse {
struct Probe : engine::Behaviour {
    int plain = 0;
    uint8_t small = 0;
};
}  // namespace misuse

#if defined(FIELD_WITHOUT_CODEC)
// A uint8_t would never load and would drop out of the state hash.
KNOCKABOUT_REFLECT_NAMED(misuse::Probe, engine::Behaviour, "Probe") {
    t.field("small", &misuse::Probe::small);
}
#elif defined(QUALIFIED_WITHOUT_DATA_NAME)
// "misuse::Probe" is no data name.
KNOCKABOUT_REFLECT(misuse::Probe, engine::Behaviour) {
    t.field("plain", &misuse::Probe::plain);
}
#else
KNOCKABOUT_REFLECT_NAMED(misuse::Probe, engine::Behaviour, "Probe") {
    t.field("plain", &misuse::Probe::plain);
}
#endif
