// An animation clip asset (Animation/NAME.clip.json): a length, a loop flag, events that call methods by
// name on the animator's entity, keyframed local pose curves for named child transforms, and optional
// root-motion curves for the animator's own entity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/CallArg.h"
#include "engine/Math.h"
#include "engine/Names.h"
#include "engine/animation/Curve.h"

namespace engine {

/// An event: at `time` seconds into the clip, `method` is called on every component of the animator's entity.
struct ClipEvent {
    float time = 0.0f;
    Name method;
    /// None, a string, a float, an int, or an enum value's name (held as a string).
    CallArg arg;
    /// Where it was declared, for messages ("/events/2").
    std::string jsonPath;
    /// Set once a pass found no receiver and said so; later passes stay quiet.
    mutable bool reportedMissing = false;
};

/// Where the last key search of each axis ended (see Curve::evaluate); kept small, as an animator holds
/// one for every channel of every clip it has played.
struct AxisCursors {
    uint32_t next[3] = {0, 0, 0};
};

/// Three optional curves, one per axis; an axis without a curve keeps the base value.
struct AxisCurves {
    Curve axis[3];
    bool has[3] = {false, false, false};
    /// Whether any axis has a curve.
    [[nodiscard]] bool any() const { return has[0] || has[1] || has[2]; }
    /// `base` with the curved axes replaced by their values at `time`.
    [[nodiscard]] Vec3 apply(const Vec3& base, float time) const;
    /// The same, each axis's key search started at its cursor.
    [[nodiscard]] Vec3 apply(const Vec3& base, float time, AxisCursors& cursors) const;
};

/// The local pose curves of one child transform, found by name (or a "A/B" path) under the animator.
struct ClipTrack {
    std::string path;
    AxisCurves position;
    /// Euler angles in degrees, applied z, then x, then y.
    AxisCurves rotation;
    AxisCurves scale;
    /// Where it was declared, for messages.
    std::string jsonPath;
    /// Set once a missing target was reported.
    mutable bool reportedMissing = false;
};

class AnimationClip : public Asset {
public:
    /// Seconds of one pass.
    float length = 0.0f;
    /// Whether the clip starts over at its end (a state may override it).
    bool loop = false;
    /// Events sorted by time.
    std::vector<ClipEvent> events;
    std::vector<ClipTrack> tracks;
    /// Root-motion curves: the animator's own position offset over the clip, along its own axes.
    AxisCurves rootMotion;
    /// File relative to the assets folder, for messages.
    std::string file;

    /// The root offset at a time within one pass.
    [[nodiscard]] Vec3 rootPosition(float time) const;
    /// How far the root moves while the clip plays from `t0` to `t1` seconds since it was entered.
    [[nodiscard]] Vec3 rootDisplacement(double t0, double t1, bool looping) const;
    /// The time within one pass for `t` seconds since it was entered.
    [[nodiscard]] float passTime(double t, bool looping) const;
};

}  // namespace engine
