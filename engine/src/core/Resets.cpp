// The registered resets of process-wide state, run between tests.
#include "engine/Resets.h"

#include <vector>

#include "engine/Event.h"

namespace engine {
namespace {
std::vector<Resets::Fn>& resets() {
    static std::vector<Resets::Fn> r;
    return r;
}
}  // namespace

bool Resets::add(Fn reset) {
    resets().push_back(reset);
    return true;
}

void Resets::runAll() {
    for (Fn f : resets()) f();
    EventRegistry::resetAll();
}

}  // namespace engine
