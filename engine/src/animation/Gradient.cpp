// Gradient evaluation and its data form.
#include "engine/animation/Gradient.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Codec.h"

namespace engine {
namespace {

// Where `time` falls among sorted keys: the two around it and the blend factor between them.
template <class Key>
void locate(const std::vector<Key>& keys, float time, size_t& a, size_t& b, float& f) {
    // The answer for a time at or before the first key: that key alone, with no blending. `keys`
    // must not be empty, as its front and back are read without a check; evaluate tests for that
    // before each call.
    a = b = 0;
    f = 0.0f;
    // NaN reads as the start, so it never looks past the last key.
    if (!(time > keys.front().time)) return;
    if (time >= keys.back().time) {
        a = b = keys.size() - 1;
        return;
    }
    // The time is now strictly between the first and last key, so the search finds a key and never
    // the first one, and `b - 1` cannot wrap. With keys at 0, 0.5 and 1, time 0.75 gives a = 1, b
    // = 2 and f = 0.5.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    b = static_cast<size_t>(next - keys.begin());
    a = b - 1;
    const float span = keys[b].time - keys[a].time;
    f = span > 0.0f ? (time - keys[a].time) / span : 1.0f;
}

template <class Key>
void sortKeys(std::vector<Key>& keys) {
    // The stable sort keeps keys of equal time in the order given, which decides the colour on
    // each side of a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

bool readTime(const Json& j, LoadContext& ctx, float& out) {
    if (!j.is_number()) {
        ctx.error("expected a key time (a number)");
        return false;
    }
    out = j.get<float>();
    return true;
}

// A key as [time, value] or {"time": t, valueName: value}; `readValue` reads the value part.
template <class ReadValue>
bool readKey(const Json& j, LoadContext& ctx, const char* valueName, float& time, ReadValue readValue) {
    if (j.is_array() && j.size() == 2) {
        if (!readTime(j[0], ctx, time)) return false;
        auto scope = ctx.at(1);
        return readValue(j[1]);
    }
    if (j.is_object() && j.contains("time") && j.contains(valueName)) {
        if (!readTime(j["time"], ctx, time)) return false;
        auto scope = ctx.at(valueName);
        return readValue(j[valueName]);
    }
    // Reached by an array of the wrong length as well as by an object lacking one of the two
    // names.
    ctx.error(std::string("a key is [time, ") + valueName + "] or {\"time\": ..., \"" + valueName +
              "\": ...}");
    return false;
}

// An array of keys whose value (`value`, named `valueName` in the object form) reads with its codec.
template <class Key, class Value>
bool readKeys(const Json& j, LoadContext& ctx, const char* what, const char* valueName, Value Key::*value,
              std::vector<Key>& out) {
    if (!j.is_array()) {
        ctx.error(std::string("expected an array of ") + what + " keys");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.at(i);
        Key key;
        // The member pointer picks the field to fill and its type picks the codec, so one loop
        // serves both colour and alpha keys.
        if (!readKey(j[i], ctx, valueName, key.time,
                     [&](const Json& v) { return codecFor<Value>().load(&(key.*value), v, ctx); }))
            return false;
        // Keys read before a bad one stay in `out`; the codec drops them all when reading fails.
        out.push_back(key);
    }
    return true;
}

bool readGradientObject(const Json& j, LoadContext& ctx, std::vector<ColorKey>& colors,
                        std::vector<AlphaKey>& alphas) {
    for (auto& [key, item] : j.items()) {
        auto scope = ctx.at(key);
        if (key == "colors") {
            if (!readKeys(item, ctx, "colour", "color", &ColorKey::color, colors)) return false;
        } else if (key == "alphas") {
            if (!readKeys(item, ctx, "alpha", "alpha", &AlphaKey::alpha, alphas)) return false;
        } else {
            // An unknown field is reported, but the rest of the gradient still loads.
            ctx.error("unknown gradient field \"" + key + "\" (expected \"colors\" and \"alphas\")");
        }
    }
    return true;
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    sortKeys(colors_);
    sortKeys(alphas_);
}

Color Gradient::evaluate(float time) const {
    Color out;
    // Colours and alphas are located separately, as their keys may lie at different times. With
    // colour keys at 0 and 1, and alpha going from 1 at time 0 to 0 at time 0.5, time 0.25 blends
    // the colours by 0.25 but the alpha by 0.5.
    size_t a = 0;
    size_t b = 0;
    float f = 0.0f;
    if (!colors_.empty()) {
        locate(colors_, time, a, b, f);
        out = math::lerp(colors_[a].color, colors_[b].color, f);
    }
    // Replaces whatever alpha the colour blend produced: alpha comes from the alpha keys alone,
    // and without them the result is opaque.
    out.a = 1.0f;
    if (!alphas_.empty()) {
        locate(alphas_, time, a, b, f);
        out.a = alphas_[a].alpha + (alphas_[b].alpha - alphas_[a].alpha) * f;
    }
    return out;
}

namespace {
/// Gradients in data, as described with the type.
struct GradientCodec : Codec {
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
};

bool GradientCodec::load(void* value, const Json& json, LoadContext& ctx) const {
    std::vector<ColorKey> colors;
    std::vector<AlphaKey> alphas;
    bool ok = false;
    if (json.is_array()) {
        // A bare array of colour keys carries its alpha in the colours.
        ok = readKeys(json, ctx, "colour", "color", &ColorKey::color, colors);
        // Evaluation ignores the alpha inside colour keys, so it has to be copied into alpha keys
        // at the same times to have an effect.
        for (const ColorKey& k : colors) alphas.push_back({k.time, k.color.a});
    } else if (json.is_object())
        ok = readGradientObject(json, ctx, colors, alphas);
    else
        ctx.error("expected a gradient: {\"colors\": [...], \"alphas\": [...]} or an array of colour keys");
    // Leaving before the assignment keeps the gradient in `value` unchanged when a load fails.
    if (!ok) return false;
    *static_cast<Gradient*>(value) = Gradient(std::move(colors), std::move(alphas));
    return true;
}

void GradientCodec::hash(const void* value, StateHasher& h) const {
    const auto& g = *static_cast<const Gradient*>(value);
    // The alpha of a colour key is left out of the hash because it does not affect what evaluate
    // returns. Each count goes in ahead of its keys, which marks where the colours end and the
    // alphas begin.
    h.u64(g.colorKeys().size());
    for (const ColorKey& k : g.colorKeys())
        h.f32(k.time), h.f32(k.color.r), h.f32(k.color.g), h.f32(k.color.b);
    h.u64(g.alphaKeys().size());
    for (const AlphaKey& k : g.alphaKeys()) h.f32(k.time), h.f32(k.alpha);
}

}  // namespace

template <>
const Codec& codecFor<Gradient>() {
    static const GradientCodec codec;
    return codec;
}

}  // namespace engine
