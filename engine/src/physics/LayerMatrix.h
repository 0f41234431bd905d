// Which layers collide with which: every pair by default, less the pairs the project settings list under
// "physics": {"ignoreCollisions": [["Enemy", "Enemy"], ...]}. It applies to contacts and trigger overlaps
// between bodies, not to queries (their layer mask decides).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Layers.h"

namespace engine::physics {

class LayerMatrix {
public:
    LayerMatrix();

    /// Reads the "physics" section of the project settings; bad entries are logged and skipped.
    void load(const nlohmann::json& settings, std::string_view file);
    /// Whether colliders on layers `a` and `b` touch each other.
    [[nodiscard]] bool collides(int a, int b) const {
        return a >= 0 && a < Layers::kCount && b >= 0 && b < Layers::kCount && ((masks_[a] >> b) & 1u);
    }
    /// Lets layers `a` and `b` collide or not.
    void setCollides(int a, int b, bool on);

private:
    std::array<uint32_t, Layers::kCount> masks_{};
};

}  // namespace engine::physics
