// Gradient: colour keys and alpha keys over a position 0…1, blended linearly and clamped at both ends;
// a shared value type for pulsing texts and fading images. Loadable as a field value (codecFor<Gradient>).
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

/// A colour at a position; its alpha is ignored (alpha keys give the opacity).
struct ColorKey {
    float time = 0.0f;
    Color color;
};

/// An opacity at a position.
struct AlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;
};

class Gradient {
public:
    Gradient() = default;
    /// A gradient through the given keys (each list sorted by time).
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);

    /// The colour at `time`: white without colour keys, opaque without alpha keys, clamped outside the keys.
    [[nodiscard]] Color evaluate(float time) const;
    /// The colour keys, sorted by time.
    [[nodiscard]] const std::vector<ColorKey>& colorKeys() const { return colors_; }
    /// The alpha keys, sorted by time.
    [[nodiscard]] const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

private:
    std::vector<ColorKey> colors_;
    std::vector<AlphaKey> alphas_;
};

// The codec is only declared here (defined in the .cpp), so this header stays free of the codec machinery.
class Codec;
template <class T>
const Codec& codecFor();

/// Gradients in data: {"colors": [[t, "#rrggbb"], ...], "alphas": [[t, a], ...]} (keys may also be
/// {"time", "color"} and {"time", "alpha"}), or a plain array [[t, "#rrggbbaa"], ...] that gives each key
/// both its colour and its alpha.
template <>
const Codec& codecFor<Gradient>();

}  // namespace engine
