// The 32 named layers of the project settings, and masks of them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers as bits; data writes it as a list of layer names.
struct LayerMask {
    uint32_t bits = 0;
    [[nodiscard]] bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    /// The mask of the named layers; unknown names are logged and left out.
    [[nodiscard]] static LayerMask of(std::initializer_list<std::string_view> names);
    [[nodiscard]] static LayerMask all() { return LayerMask{0xffffffffu}; }
    [[nodiscard]] static LayerMask layer(int index) {
        return LayerMask{index >= 0 && index < 32 ? 1u << index : 0u};
    }
    friend LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask{a.bits | b.bits}; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

class Layers {
public:
    static constexpr int kCount = 32;
    /// Index of the named layer, or -1.
    [[nodiscard]] static int byName(std::string_view name);
    /// Name of a layer ("" for an unnamed or out-of-range one).
    [[nodiscard]] static const std::string& name(int index);
    /// Names a layer; project settings call this at start.
    static void setName(int index, std::string_view name);
    /// Back to the built-in names: "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI".
    static void reset();
};

}  // namespace engine
