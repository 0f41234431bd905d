// The transforms an animator poses: every child named by a track of any clip of its controller, with the
// rest pose it had when bound. Samples clips into local poses, blends them and writes them out. Channels
// a clip does not animate go back to the rest pose, so nothing is left stuck from an earlier state.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimatorController;
class Entity;

/// The local position, rotation and scale of one transform.
struct LocalPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
};

class PoseRig {
public:
    /// Finds the targets of every track of the controller's clips under `root`; reports missing ones once.
    void bind(const AnimatorController& controller, Entity& root);
    /// Whether there is anything to pose.
    [[nodiscard]] bool empty() const { return slots_.empty(); }
    /// The pose of `clip` (null for the rest pose) at a time within one pass.
    void sample(const AnimationClip* clip, float passTime, std::vector<LocalPose>& out);
    /// `a` blended towards `b` by `w` in [0, 1].
    static void blend(const std::vector<LocalPose>& a, const std::vector<LocalPose>& b, float w,
                      std::vector<LocalPose>& out);
    /// Writes a pose to the targets that still exist.
    void write(const std::vector<LocalPose>& pose) const;

private:
    /// What posing reads each frame; the track paths, needed only to bind, are kept apart (paths_).
    struct Slot {
        Ref<Entity> target;
        LocalPose rest;
        Vec3 restEuler{0.0f};
    };
    /// What sampling keeps of a track from one frame to the next: where its key searches ended, and its
    /// last rotation, as bones hold most angles for many frames and turning Euler angles into a rotation
    /// (three sines and cosines) is the dearest part of sampling.
    struct TrackMemo {
        AxisCursors position;
        AxisCursors rotation;
        AxisCursors scale;
        Vec3 euler{std::numeric_limits<float>::quiet_NaN()};
        Quat turned{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct ClipSlots {
        const AnimationClip* clip = nullptr;
        /// Slot index of each track of the clip.
        std::vector<size_t> slotOfTrack;
        /// By track; made when the clip is first sampled, as an animator plays few of its clips.
        std::vector<TrackMemo> memos;
    };
    size_t slotFor(const std::string& path, Entity& root);
    void bindClip(const AnimationClip& clip, Entity& root);
    [[nodiscard]] ClipSlots* slotsOf(const AnimationClip* clip);

    std::vector<Slot> slots_;
    /// The track path of each slot, by slot index.
    std::vector<std::string> paths_;
    std::vector<ClipSlots> clips_;
};

}  // namespace engine
