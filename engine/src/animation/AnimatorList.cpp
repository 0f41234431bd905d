// The process-wide list of live animators, cleared between tests.
#include "AnimatorList.h"

#include <algorithm>

#include "engine/Resets.h"
#include "engine/animation/Animator.h"

namespace engine {
namespace {
// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
std::vector<Ref<Animator>>& live() {
    static std::vector<Ref<Animator>> list;
    return list;
}
const bool resetRegistered = Resets::add([] { live().clear(); });
}  // namespace

void AnimatorList::add(Animator& animator) {
    auto& list = live();
    // Adding an animator twice keeps its first place in the order.
    if (std::find(list.begin(), list.end(), &animator) == list.end()) list.emplace_back(&animator);
}

void AnimatorList::remove(Animator& animator) {
    // Also sweeps out references whose animator no longer exists.
    std::erase_if(live(), [&](const Ref<Animator>& r) { return r.get() == &animator || !r; });
}

void AnimatorList::copyTo(std::vector<Ref<Animator>>& out) {
    out = live();
}

}  // namespace engine
