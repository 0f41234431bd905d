// Binding clip tracks to child transforms and writing blended poses.
#include "PoseRig.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace engine {
namespace {

// A descendant by name, depth first.
Entity* findDescendant(Entity& from, std::string_view name) {
    // A child is tested before its own subtree, and that subtree before the next sibling. `from`
    // itself is never a match, so a path cannot name the root.
    for (Transform* child : from.transform().children()) {
        if (child->entity().name() == name) return &child->entity();
        if (Entity* deeper = findDescendant(child->entity(), name)) return deeper;
    }
    return nullptr;
}

Entity* findChild(Entity& from, std::string_view name) {
    for (Transform* child : from.transform().children())
        if (child->entity().name() == name) return &child->entity();
    return nullptr;
}

// "Arm" finds the first descendant named Arm; "Body/Arm" then walks down direct children.
Entity* resolvePath(Entity& root, const std::string& path) {
    size_t start = 0;
    Entity* at = &root;
    bool first = true;
    while (at && start <= path.size()) {
        // Without a further slash the segment runs to the end of the path, and `start` then passes
        // the size and ends the loop. "Body/Arm" has size 8: the slash at 4 gives "Body" and start
        // 5, then "Arm" ends at 8 and start becomes 9.
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, slash - start);
        // There is no going back: if the first Body found has no direct child Arm, the path fails
        // even when a later Body has one.
        at = first ? findDescendant(*at, segment) : findChild(*at, segment);
        first = false;
        start = slash + 1;
    }
    return at;
}

}  // namespace

void PoseRig::bind(const AnimatorController& controller, Entity& root) {
    // Slots, paths and clips refer to each other by index, so they are cleared together. A clip
    // used by several states is bound once.
    slots_.clear();
    paths_.clear();
    clips_.clear();
    for (const AnimatorState& state : controller.states)
        if (state.clip && !slotsOf(state.clip.get())) bindClip(*state.clip, root);
}

void PoseRig::bindClip(const AnimationClip& clip, Entity& root) {
    ClipSlots bound{&clip, {}, {}};
    for (const ClipTrack& track : clip.tracks) {
        const size_t slot = slotFor(track.path, root);
        bound.slotOfTrack.push_back(slot);
        // The flag sits on the clip's track, so animators sharing the clip do not repeat the
        // report.
        if (!slots_[slot].target && !track.reportedMissing) {
            track.reportedMissing = true;
            Log::dataError(clip.file, track.jsonPath,
                           "no child " + quote(track.path) + " under " + quote(root.name()));
        }
    }
    clips_.push_back(std::move(bound));
}

size_t PoseRig::slotFor(const std::string& path, Entity& root) {
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return i;
    // A path that resolves to nothing still gets a slot, with no target. Each track thus has a
    // valid index, and a second track with that path does not search again.
    Slot slot;
    if (Entity* target = resolvePath(root, path)) {
        const Transform& t = target->transform();
        slot.target = Ref<Entity>(target);
        // Rest is whatever the transform holds at this moment, so binding again after posing takes
        // the posed values as the new rest.
        slot.rest = {t.localPosition(), t.localRotation(), t.localScale()};
        slot.restEuler = math::toEuler(t.localRotation());
    }
    slots_.push_back(std::move(slot));
    paths_.push_back(path);
    return slots_.size() - 1;
}

PoseRig::ClipSlots* PoseRig::slotsOf(const AnimationClip* clip) {
    for (ClipSlots& c : clips_)
        if (c.clip == clip) return &c;
    return nullptr;
}

void PoseRig::sample(const AnimationClip* clip, float passTime, std::vector<LocalPose>& out) {
    out.resize(slots_.size());
    // Starting from rest also covers a null clip or one that was not bound: both return just below
    // with the rest pose.
    for (size_t i = 0; i < slots_.size(); ++i) out[i] = slots_[i].rest;
    ClipSlots* bound = slotsOf(clip);
    if (!bound) return;
    bound->memos.resize(clip->tracks.size());
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        const ClipTrack& track = clip->tracks[i];
        const Slot& slot = slots_[bound->slotOfTrack[i]];
        TrackMemo& memo = bound->memos[i];
        // Tracks with the same path share this pose. Channels build on the slot's rest and not on
        // the pose so far, so the later track wins where both animate a channel.
        LocalPose& pose = out[bound->slotOfTrack[i]];
        // The pose starts at rest: a channel without curves is left as it is.
        if (track.position.any())
            pose.position = track.position.apply(slot.rest.position, passTime, memo.position);
        if (track.scale.any()) pose.scale = track.scale.apply(slot.rest.scale, passTime, memo.scale);
        if (!track.rotation.any()) continue;
        // Equal angles give the same rotation bit for bit (a zero of either sign turns nothing).
        const Vec3 euler = track.rotation.apply(slot.restEuler, passTime, memo.rotation);
        // The remembered angles start as NaN, which differs from everything, so the first sample
        // does convert.
        if (euler != memo.euler) {
            memo.euler = euler;
            memo.turned = math::fromEuler(euler);
        }
        pose.rotation = memo.turned;
    }
}

void PoseRig::blend(const std::vector<LocalPose>& a, const std::vector<LocalPose>& b, float w,
                    std::vector<LocalPose>& out) {
    out.resize(std::min(a.size(), b.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].position = glm::mix(a[i].position, b[i].position, w);
        out[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, w);
        out[i].scale = glm::mix(a[i].scale, b[i].scale, w);
    }
}

void PoseRig::write(const std::vector<LocalPose>& pose) const {
    for (size_t i = 0; i < slots_.size() && i < pose.size(); ++i) {
        Entity* target = slots_[i].target.get();
        // Null for a path that was never found as well as for an entity that has since gone.
        if (!target) continue;
        Transform& t = target->transform();
        // Unchanged values are not written, so the transform's version only moves when the pose does.
        if (t.localPosition() != pose[i].position) t.setLocalPosition(pose[i].position);
        if (t.localRotation() != pose[i].rotation) t.setLocalRotation(pose[i].rotation);
        if (t.localScale() != pose[i].scale) t.setLocalScale(pose[i].scale);
    }
}

}  // namespace engine
