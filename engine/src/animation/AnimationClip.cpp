// Clip sampling helpers and the loader of Animation/NAME.clip.json.
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Codec.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace engine {

// For one-off samples: the cursors are thrown away, so no lookup position carries over to the next
// call.
Vec3 AxisCurves::apply(const Vec3& base, float time) const {
    AxisCursors cursors;
    return apply(base, time, cursors);
}

// An axis without a curve keeps the base value: base (1, 2, 3) with only a y curve giving 5
// becomes (1, 5, 3). The caller keeps `cursors` between calls, and each curve gets its own entry.
Vec3 AxisCurves::apply(const Vec3& base, float time, AxisCursors& cursors) const {
    Vec3 out = base;
    for (int i = 0; i < 3; ++i) {
        if (!has[i]) continue;
        size_t cursor = cursors.next[i];
        out[i] = axis[i].evaluate(time, cursor);
        cursors.next[i] = static_cast<uint32_t>(cursor);
    }
    return out;
}

// Starts from zero, so an axis without a root curve does not move.
Vec3 AnimationClip::rootPosition(float time) const {
    return rootMotion.apply(Vec3(0.0f), time);
}

// Looping time wraps into the clip: with length 2, t = 5 gives 1, and t = -0.5 gives 1.5 because
// floor rounds down to pass -1. A t equal to the length wraps to 0 when looping but stays at the
// end otherwise. The wrap is done in double, so long-running times keep their precision until the
// final cast.
float AnimationClip::passTime(double t, bool looping) const {
    if (length <= 0.0f) return 0.0f;
    if (!looping) return static_cast<float>(std::clamp(t, 0.0, static_cast<double>(length)));
    const double pass = std::floor(t / length);
    return static_cast<float>(t - pass * length);
}

Vec3 AnimationClip::rootDisplacement(double t0, double t1, bool looping) const {
    // Without root curves there is nothing to sample.
    if (!rootMotion.any()) return Vec3(0.0f);
    // Both times are clamped here, so running on past the end adds no travel. This branch also
    // keeps a zero length out of the divisions below.
    if (!looping || length <= 0.0f)
        return rootPosition(passTime(t1, false)) - rootPosition(passTime(t0, false));
    // Each whole pass crossed adds the clip's full travel.
    const double passes = std::floor(t1 / length) - std::floor(t0 / length);
    // Travel is end minus start, so a curve need not begin at zero. For a clip of length 2 moving
    // 1 unit a second, going from 1.5 to 2.5 crosses one pass: 0.5 - 1.5 + 2 = 1. Going backwards
    // makes the pass count negative, and the sum still holds.
    const Vec3 full = rootPosition(length) - rootPosition(0.0f);
    return rootPosition(passTime(t1, true)) - rootPosition(passTime(t0, true)) +
           full * static_cast<float>(passes);
}

namespace {

// The order matters: a name's position here is its index into the `has` and `axis` arrays.
const char* const kAxes[3] = {"x", "y", "z"};
// Shorter clips are no animation, and a looping one would fire its events millions of times a frame.
constexpr float kMinClipLength = 0.001f;

void loadAxes(const Json& j, LoadContext& ctx, AxisCurves& out) {
    if (!j.is_object()) {
        ctx.error("expected an object of curves by axis {\"x\": ..., \"y\": ..., \"z\": ...}");
        return;
    }
    for (auto& [key, item] : j.items()) {
        auto scope = ctx.at(key);
        const auto* axis = std::find(std::begin(kAxes), std::end(kAxes), key);
        if (axis == std::end(kAxes)) {
            ctx.error("unknown axis " + quote(key) + " (expected x, y or z)");
            continue;
        }
        const auto i = static_cast<size_t>(axis - std::begin(kAxes));
        // A curve that fails to load leaves its axis marked absent, so AxisCurves::apply keeps the
        // base value there.
        out.has[i] = codecFor<Curve>().load(&out.axis[i], item, ctx);
    }
}

// An empty name or a non-object drops the track; an unknown channel is only logged, and the track
// is kept with the channels that did load.
void loadTrack(const std::string& path, const Json& j, LoadContext& ctx, AnimationClip& clip) {
    ClipTrack track;
    track.path = path;
    track.jsonPath = ctx.path();
    if (path.empty()) {
        ctx.error("a track needs the name of a child transform");
        return;
    }
    if (!j.is_object()) {
        ctx.error("expected an object with \"position\", \"rotation\" and/or \"scale\"");
        return;
    }
    for (auto& [key, item] : j.items()) {
        auto scope = ctx.at(key);
        if (key == "position")
            loadAxes(item, ctx, track.position);
        else if (key == "rotation")
            loadAxes(item, ctx, track.rotation);
        else if (key == "scale")
            loadAxes(item, ctx, track.scale);
        else
            ctx.error("unknown track channel " + quote(key) + " (expected position, rotation or scale)");
    }
    clip.tracks.push_back(std::move(track));
}

void loadTracks(const Json& j, LoadContext& ctx, AnimationClip& clip) {
    if (!j.is_object()) {
        ctx.error("expected an object of tracks by child name");
        return;
    }
    for (auto& [path, item] : j.items()) {
        auto scope = ctx.at(path);
        loadTrack(path, item, ctx, clip);
    }
}

// The optional argument: one of "string", "float", "int" or "enum".
bool loadEventArg(const Json& j, LoadContext& ctx, ClipEvent& event) {
    static const char* const kinds[] = {"string", "float", "int", "enum"};
    int found = 0;
    // Looks at all four kinds rather than stopping at the first, so that two arguments on one
    // event are noticed.
    for (const char* kind : kinds) {
        auto it = j.find(kind);
        if (it == j.end()) continue;
        auto scope = ctx.at(kind);
        ++found;
        const std::string k = kind;
        // An "int" must be written as a whole number, so 3.0 is refused, while "float" takes 3 as
        // well as 3.5.
        if ((k == "string" || k == "enum") && it->is_string())
            event.arg = it->get<std::string>();
        else if (k == "float" && it->is_number())
            event.arg = it->get<float>();
        else if (k == "int" && it->is_number_integer())
            event.arg = it->get<int>();
        else {
            ctx.error("the argument does not fit its kind " + quote(k));
            return false;
        }
    }
    if (found > 1) {
        ctx.error("an event takes at most one argument");
        return false;
    }
    return true;
}

// A missing or wrong time or method, a negative time or a bad argument drops the event; unknown
// fields are logged but do not.
void loadEvent(const Json& j, LoadContext& ctx, AnimationClip& clip) {
    ClipEvent event;
    event.jsonPath = ctx.path();
    // This has to come before the lookups below: reading an absent key from a const JSON object is
    // undefined.
    if (!j.is_object() || !j.contains("time") || !j.contains("method")) {
        ctx.error("an event is {\"time\": seconds, \"method\": name, optional argument}");
        return;
    }
    if (!j["time"].is_number() || !j["method"].is_string() || j["method"].get<std::string>().empty()) {
        ctx.error("an event needs a number \"time\" and a method name");
        return;
    }
    event.time = j["time"].get<float>();
    event.method = Name(j["method"].get<std::string>());
    if (event.time < 0.0f) {
        ctx.errorAt(event.jsonPath + "/time", "an event time may not be negative");
        return;
    }
    for (auto& [key, item] : j.items())
        if (key != "time" && key != "method" && key != "string" && key != "float" && key != "int" &&
            key != "enum")
            ctx.errorAt(event.jsonPath + "/" + key, "unknown event field " + quote(key));
    if (loadEventArg(j, ctx, event)) clip.events.push_back(std::move(event));
}

void loadEvents(const Json& j, LoadContext& ctx, AnimationClip& clip) {
    if (!j.is_array()) {
        ctx.error("expected an array of events");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.at(i);
        loadEvent(j[i], ctx, clip);
    }
    // Stable, so events at the same time keep their order from the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

// The latest key or event time: the length of a clip that gives none.
float contentEnd(const AnimationClip& clip) {
    // Starting from 0 gives an empty clip length 0. With a last key at 1.2 and an event at 1.5 the
    // result is 1.5.
    float end = 0.0f;
    auto grow = [&end](const AxisCurves& c) {
        for (int i = 0; i < 3; ++i)
            if (c.has[i]) end = std::max(end, c.axis[i].endTime());
    };
    for (const ClipTrack& t : clip.tracks) grow(t.position), grow(t.rotation), grow(t.scale);
    grow(clip.rootMotion);
    for (const ClipEvent& e : clip.events) end = std::max(end, e.time);
    return end;
}

void loadLength(const Json& root, LoadContext& ctx, AnimationClip& clip) {
    // Set first, as the fallback for an absent or rejected "length".
    clip.length = contentEnd(clip);
    auto it = root.find("length");
    if (it == root.end()) return;
    auto scope = ctx.at("length");
    // The negated comparison further down also catches NaN, which a plain "less than 0" would let
    // through, and the finite check stops numbers too large for a float.
    if (!it->is_number()) {
        ctx.error("expected a length in seconds");
    } else if (!(it->get<float>() >= 0.0f) || !std::isfinite(it->get<float>())) {
        ctx.error("a clip length may not be negative; using " + std::to_string(clip.length));
    } else if (it->get<float>() > 0.0f && it->get<float>() < kMinClipLength) {
        // 0.0005 becomes 0, while 0.001 is kept. An explicit 0 is accepted without an error, and
        // passTime then answers 0 for any time.
        ctx.error("a clip shorter than a millisecond plays nothing; using 0");
        clip.length = 0.0f;
    } else {
        clip.length = it->get<float>();
    }
}

// An event exactly at the end stays: at length 2, one at 2.0 is kept and one at 2.1 goes. Nothing
// is dropped when the length came from contentEnd, which already covers the events.
void dropLateEvents(LoadContext& ctx, AnimationClip& clip) {
    std::erase_if(clip.events, [&](const ClipEvent& e) {
        if (e.time <= clip.length) return false;
        ctx.errorAt(e.jsonPath + "/time",
                    "the event lies after the clip's end (" + std::to_string(clip.length) + " s)");
        return true;
    });
}

// Only an unreadable file or a root that is not an object gives null; other errors are logged and
// the clip loads with what was valid.
std::shared_ptr<Asset> loadClipFile(const std::string& path, const std::string& file) {
    Json root;
    if (!readJsonFile(path, file, root)) return nullptr;
    if (!root.is_object()) {
        Log::dataError(file, "/", "expected a clip object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->file = file;
    LoadContext ctx(file);
    // "length" is let through here without being read, since its fallback needs the tracks, root
    // motion and events loaded first.
    for (auto& [key, item] : root.items()) {
        auto scope = ctx.at(key);
        if (key == "loop")
            codecFor<bool>().load(&clip->loop, item, ctx);
        else if (key == "events")
            loadEvents(item, ctx, *clip);
        else if (key == "tracks")
            loadTracks(item, ctx, *clip);
        else if (key == "rootMotion")
            loadAxes(item, ctx, clip->rootMotion);
        else if (key != "length")
            ctx.error("unknown clip field " + quote(key));
    }
    // The order is fixed: the length must be settled before events can be judged late.
    loadLength(root, ctx, *clip);
    dropLateEvents(ctx, *clip);
    return clip;
}

// Initializing this constant registers the loader before any clip is asked for by kind.
const bool registered = Assets::registerKind("Animation", ".clip.json", loadClipFile);

}  // namespace
}  // namespace engine
