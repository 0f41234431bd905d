// Curve evaluation and its data form.
#include "engine/animation/Curve.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

#include "engine/Codec.h"

namespace engine {
namespace {

// Turns keyframes into a value at a given time and reads curves from JSON. Loading goes through
// partial keys, whose omitted tangents are filled in once the keys are sorted, into a Curve.
// Evaluation answers times outside the keys directly, then finds the enclosing segment and blends
// it as a cubic. The search needs keys in time order, so the constructor sorts and addKey inserts
// in place; keys at equal times keep the order they came in.
bool byTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Cubic Hermite between two keys, at `s` in [0, 1] of the segment.
float hermite(const Keyframe& a, const Keyframe& b, float s) {
    // Tangents are value per unit of time, so the span scales them to fit `s`. With keys (0, 0)
    // and (2, 10) and both facing tangents 5, s = 0.5 gives 1.25 + 5 - 1.25 = 5, on the straight
    // line; with both 0, s = 0.25 gives 1.5625, a slow start.
    const float span = b.time - a.time;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// A key as read, before its neighbours are known: an empty tangent is still to be derived, while a
// given 0 stays flat.
struct PartialKey {
    Keyframe key;
    std::optional<float> in;
    std::optional<float> out;
};

bool readNumber(const Json& j, LoadContext& ctx, float& out) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return false;
    }
    out = j.get<float>();
    // A number too big for a float, such as 1e300, turns infinite in the conversion and is refused
    // here.
    if (!std::isfinite(out)) {
        ctx.error("expected a finite number");
        return false;
    }
    return true;
}

bool readKey(const Json& j, LoadContext& ctx, PartialKey& out) {
    float in = 0.0f;
    float outTangent = 0.0f;
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            ctx.error("a key is [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        if (!readNumber(j[0], ctx, out.key.time) || !readNumber(j[1], ctx, out.key.value)) return false;
        if (j.size() == 4) {
            if (!readNumber(j[2], ctx, in) || !readNumber(j[3], ctx, outTangent)) return false;
            out.in = in;
            out.out = outTangent;
        }
        return true;
    }
    if (!j.is_object() || !j.contains("time") || !j.contains("value")) {
        ctx.error("a key is [time, value, ...] or an object with \"time\" and \"value\"");
        return false;
    }
    for (auto& [key, item] : j.items()) {
        auto scope = ctx.at(key);
        if (key == "time") {
            if (!readNumber(item, ctx, out.key.time)) return false;
        } else if (key == "value") {
            if (!readNumber(item, ctx, out.key.value)) return false;
        } else if (key == "in") {
            if (!readNumber(item, ctx, in)) return false;
            out.in = in;
        } else if (key == "out") {
            if (!readNumber(item, ctx, outTangent)) return false;
            out.out = outTangent;
        } else {
            ctx.error("unknown key field " + quote(key));
        }
    }
    return true;
}

float slope(const Keyframe& a, const Keyframe& b) {
    const float span = b.time - a.time;
    return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

// Omitted tangents aim at the neighbouring key on their side.
std::vector<Keyframe> finishTangents(std::vector<PartialKey>& keys) {
    // Sorting comes first because derived tangents look at neighbours in time, not in file order.
    // Keys [0, 0], [1, 2], [3, 2] get slope 2 at both ends of the first segment and 0 at both ends
    // of the second, so each is a straight line.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const PartialKey& a, const PartialKey& b) { return a.key.time < b.key.time; });
    std::vector<Keyframe> out;
    out.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k = keys[i].key;
        k.inTangent = keys[i].in.value_or(i > 0 ? slope(keys[i - 1].key, k) : 0.0f);
        k.outTangent = keys[i].out.value_or(i + 1 < keys.size() ? slope(k, keys[i + 1].key) : 0.0f);
        out.push_back(k);
    }
    return out;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), byTime);
}

Curve Curve::constant(float value) {
    return Curve({Keyframe{0.0f, value, 0.0f, 0.0f}});
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal times make a step: up to t0 the curve reads v0, after it v1.
    const float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({Keyframe{t0, v0, s, s}, Keyframe{t1, v1, s, s}});
}

float Curve::evaluate(float time) const {
    size_t cursor = 0;
    return evaluate(time, cursor);
}

float Curve::evaluate(float time, size_t& cursor) const {
    if (keys_.empty()) return 0.0f;
    // A NaN time (a game-side 0/0) would find no segment; it reads as the start.
    if (!(time > keys_.front().time)) return keys_.front().value;
    // Past both checks the time lies strictly between the first and last key, as keyAfter needs; a
    // single-key curve never gets further.
    if (time >= keys_.back().time) return keys_.back().value;
    cursor = keyAfter(time, cursor);
    const Keyframe& b = keys_[cursor];
    const Keyframe& a = keys_[cursor - 1];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return hermite(a, b, (time - a.time) / span);
}

// The first key after `time`, which lies strictly inside the keys; keys at equal times make a jump, the
// later one wins from then on. The segment of `hint` or the one after it is tried before a search.
size_t Curve::keyAfter(float time, size_t hint) const {
    const auto isKeyAfter = [&](size_t i) {
        // The bounds are tested before any key is read, so a hint of 0 or one left from a longer
        // curve only leads to the search.
        return i > 0 && i < keys_.size() && keys_[i - 1].time <= time && time < keys_[i].time;
    };
    if (isKeyAfter(hint)) return hint;
    if (isKeyAfter(hint + 1)) return hint + 1;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<size_t>(next - keys_.begin());
}

void Curve::addKey(const Keyframe& key) {
    // Lands after keys of the same time, as the stable sort would put it. The neighbours' tangents
    // stay as they are.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, byTime);
    keys_.insert(at, key);
}

namespace {
/// Curves in data, as described with the type.
struct CurveCodec : Codec {
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
};

bool CurveCodec::load(void* value, const Json& json, LoadContext& ctx) const {
    if (json.is_number()) {
        float v = 0.0f;
        if (!readNumber(json, ctx, v)) return false;
        *static_cast<Curve*>(value) = Curve::constant(v);
        return true;
    }
    if (!json.is_array()) {
        ctx.error("expected a curve: a number or an array of keys");
        return false;
    }
    // Keys gather here first, so a failed load leaves the curve in `value` as it was. An empty
    // array is accepted and evaluates to 0.
    std::vector<PartialKey> keys;
    for (size_t i = 0; i < json.size(); ++i) {
        auto scope = ctx.at(i);
        PartialKey k;
        if (!readKey(json[i], ctx, k)) return false;
        keys.push_back(k);
    }
    *static_cast<Curve*>(value) = Curve(finishTangents(keys));
    return true;
}

void CurveCodec::hash(const void* value, StateHasher& h) const {
    const auto& keys = static_cast<const Curve*>(value)->keys();
    // Tangents are hashed along with the points, since curves through the same points can still
    // differ between them.
    h.u64(keys.size());
    for (const Keyframe& k : keys) h.f32(k.time), h.f32(k.value), h.f32(k.inTangent), h.f32(k.outTangent);
}

}  // namespace

template <>
const Codec& codecFor<Curve>() {
    static const CurveCodec codec;
    return codec;
}

}  // namespace engine
