// Layer names, set from the project settings.
#include "engine/Layers.h"

#include <array>

#include "engine/Log.h"

namespace engine {
namespace {
using Names = std::array<std::string, Layers::kCount>;

Names builtInNames() {
    Names n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

// Built in on first use, so a static initialiser elsewhere can already look a layer up.
Names& names() {
    static Names n = builtInNames();
    return n;
}
}  // namespace

int Layers::byName(std::string_view name) {
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < kCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

const std::string& Layers::name(int index) {
    static const std::string none;
    return index >= 0 && index < kCount ? names()[index] : none;
}

void Layers::setName(int index, std::string_view name) {
    if (index >= 0 && index < kCount) names()[index] = std::string(name);
}

void Layers::reset() {
    names() = builtInNames();
}

LayerMask LayerMask::of(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    for (auto name : layerNames) {
        const int i = Layers::byName(name);
        if (i < 0)
            Log::error("LayerMask: unknown layer \"" + std::string(name) + "\"");
        else
            mask.bits |= 1u << i;
    }
    return mask;
}

}  // namespace engine
