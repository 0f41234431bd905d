// The layer collision matrix from assets/ProjectSettings.json.
#include "LayerMatrix.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine::physics {

// Keeps one 32-bit row for each layer, where bit b of row a says whether a and b meet, and starts
// with the bits set so that pairs collide until told otherwise. Loading resets the rows and then
// clears the listed pairs through the public setter, which writes both rows so that a lookup may
// name the two layers in either order.
LayerMatrix::LayerMatrix() {
    masks_.fill(0xffffffffu);
}

void LayerMatrix::setCollides(int a, int b, bool on) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
    if (on) {
        // Layers 2 and 5 set bit 5 of row 2 and bit 2 of row 5; for a layer with itself both lines
        // write the same bit.
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

void LayerMatrix::load(const nlohmann::json& settings, std::string_view file) {
    // Reset first, so exclusions from an earlier load or setter call do not linger.
    masks_.fill(0xffffffffu);
    if (!settings.is_object()) return;
    auto physics = settings.find("physics");
    if (physics == settings.end()) return;
    if (!physics->is_object()) return Log::dataError(file, "/physics", "expected an object");
    auto ignore = physics->find("ignoreCollisions");
    if (ignore == physics->end()) return;
    if (!ignore->is_array())
        return Log::dataError(file, "/physics/ignoreCollisions", "expected an array of layer name pairs");
    for (size_t i = 0; i < ignore->size(); ++i) {
        const std::string path = "/physics/ignoreCollisions/" + std::to_string(i);
        const auto& pair = (*ignore)[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::dataError(file, path, "expected a pair of layer names, [\"Enemy\", \"Enemy\"]");
            continue;
        }
        int layers[2] = {-1, -1};
        for (int k = 0; k < 2; ++k) {
            const auto name = pair[k].get<std::string>();
            layers[k] = Layers::byName(name);
            if (layers[k] < 0)
                Log::dataError(file, path + "/" + std::to_string(k), "unknown layer " + quote(name));
        }
        if (layers[0] >= 0 && layers[1] >= 0) setCollides(layers[0], layers[1], false);
    }
}

}  // namespace engine::physics
