// Curve: a keyframed value over time with Hermite segments, the shared value type behind camera shakes,
// pulsing alphas and the animation clips' pose channels. Loadable as a field value (see codecFor<Curve>).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// One key of a curve: its time, value and the slopes arriving at it and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    /// A curve through `keys`, sorted by time.
    explicit Curve(std::vector<Keyframe> keys);
    /// A curve with one key: `value` everywhere.
    [[nodiscard]] static Curve constant(float value);
    /// A straight line from (t0, v0) to (t1, v1), clamped outside.
    [[nodiscard]] static Curve linear(float t0, float v0, float t1, float v1);

    /// The value at `time`: 0 with no keys, the key's value with one, clamped before the first and after
    /// the last key, Hermite between keys.
    [[nodiscard]] float evaluate(float time) const;
    /// The same value, with the key search started at `cursor`: the index of the key after the time last
    /// evaluated, which it updates. Playback moves a little forward each frame, so the search mostly ends
    /// at once.
    [[nodiscard]] float evaluate(float time, size_t& cursor) const;
    /// Adds a key, keeping the keys sorted (a key at an equal time goes after the existing one).
    void addKey(const Keyframe& key);
    /// The keys, sorted by time.
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
    /// Whether the curve has no keys.
    [[nodiscard]] bool empty() const { return keys_.empty(); }
    /// Time of the first key (0 with none).
    [[nodiscard]] float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    /// Time of the last key (0 with none).
    [[nodiscard]] float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    [[nodiscard]] size_t keyAfter(float time, size_t hint) const;

    std::vector<Keyframe> keys_;
};

// The codec is only declared here (defined in the .cpp), so this header stays free of the codec machinery.
class Codec;
template <class T>
const Codec& codecFor();

/// Curves in data: a number (a constant), or an array of keys, each [time, value] or
/// [time, value, inTangent, outTangent] or {"time", "value", "in", "out"}. Omitted tangents point straight
/// at the neighbouring key, so a curve without tangents is piecewise linear.
template <>
const Codec& codecFor<Curve>();

}  // namespace engine
