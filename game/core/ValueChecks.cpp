// Range checks for game data, reported through the loader's context when data is being loaded.
#include "game/core/ValueChecks.h"

#include <cmath>
#include <sstream>

#include "engine/LoadContext.h"

namespace game {

namespace {
// Whole numbers as they were written, others to a float's own precision.
std::string shown(double value) {
    std::ostringstream out;
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        out << static_cast<long long>(value);
    else
        out << value;
    return out.str();
}
}  // namespace

bool inRange(std::string_view owner, std::string_view what, double value, double lo, double hi) {
    if (std::isfinite(value) && value >= lo && value <= hi) return true;
    engine::LoadContext::reportBadValue(owner, std::string(what) + " must lie from " + shown(lo) + " to " +
                                                   shown(hi) + ", not " + shown(value) +
                                                   "; the value is ignored");
    return false;
}

}  // namespace game
