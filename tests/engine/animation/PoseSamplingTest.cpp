// Pose sampling keeps where each key search ended and the last rotation of each track: a pose sampled
// that way must equal, bit for bit, what a fresh search and a fresh Euler conversion give (the old form,
// written out below), whatever order the times come in. Seed-run state hashes rest on that equality.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "../../../engine/src/animation/PoseRig.h"
#include "AnimationFixture.h"
#include "engine/Entity.h"
#include "engine/Math.h"
#include "engine/animation/AnimationClip.h"

namespace animation_test {
namespace {

// The old form of Curve::evaluate: a binary search from scratch on every call.
float referenceValue(const engine::Curve& curve, float time) {
    const auto& keys = curve.keys();
    if (keys.empty()) return 0.0f;
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const engine::Keyframe& k) { return t < k.time; });
    const engine::Keyframe& b = *next;
    const engine::Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

engine::Vec3 referenceAxes(const engine::AxisCurves& curves, const engine::Vec3& base, float time) {
    engine::Vec3 out = base;
    for (int i = 0; i < 3; ++i)
        if (curves.has[i]) out[i] = referenceValue(curves.axis[i], time);
    return out;
}

// The old form of PoseRig::sample for one target: every channel evaluated and converted afresh.
engine::LocalPose referencePose(const engine::ClipTrack& track, const engine::LocalPose& rest, float time) {
    engine::LocalPose pose = rest;
    pose.position = referenceAxes(track.position, rest.position, time);
    pose.scale = referenceAxes(track.scale, rest.scale, time);
    if (track.rotation.any())
        pose.rotation = engine::math::fromEuler(
            referenceAxes(track.rotation, engine::math::toEuler(rest.rotation), time));
    return pose;
}

class PoseSampling : public AnimationTest {};

TEST_F(PoseSampling, MatchesAFreshSearchAndConversionWhateverTheOrderOfTimes) {
    // Arm: a long swing with tangents, a jump (two keys at 0.5) and a held stretch, over a rest rotation
    // that fills the axes the clip leaves alone. Hand: held angles (read from the memo every frame), a
    // single key and a scale. Two clips share the rig, as a blend samples both every frame.
    clip("Swing", R"({"length": 2.0, "loop": true, "tracks": {
        "Arm": {"rotation": {"x": [[0, 0], [0.1, 12, 40, -20], [0.3, -35], [0.5, 10], [0.5, 70], [0.9, 70],
                                   [1.2, 5.5], [1.6, -80], [2, 0]],
                             "z": [[0, 3], [1, 48], [2, 3]]},
                "position": {"y": [[0, 0], [0.7, 0.25], [2, 0]]}},
        "Hand": {"rotation": {"y": [[0, 30], [0.8, 30], [1.4, -15], [2, -15]], "x": 7},
                 "scale": {"z": [[0, 1], [1, 1.5], [2, 1]]}}}})");
    clip("Guard", R"({"length": 1.0, "loop": true, "tracks": {
        "Arm": {"rotation": {"y": [[0, -20], [0.5, 25], [1, -20]]}}}})");
    controller("Boxer",
               R"({"states": [{"name": "Swing", "clip": "Swing"}, {"name": "Guard", "clip": "Guard"}]})");
    engine::Animator& animator = makeAnimator("Boxer");
    engine::Entity& hand = world_.entity("Hand", &arm());
    arm().transform().setLocalRotation(engine::math::fromEuler(engine::Vec3(0.0f, 15.0f, 0.0f)));
    hand.transform().setLocalPosition(engine::Vec3(0.0f, -0.4f, 0.0f));

    engine::PoseRig rig;
    rig.bind(*animator.controller, animator.entity());
    const engine::AnimatorController& controller = *animator.controller;
    const engine::Entity* targets[] = {&arm(), &hand};
    std::vector<engine::LocalPose> rest;
    for (const engine::Entity* target : targets) {
        const engine::Transform& t = target->transform();
        rest.push_back({t.localPosition(), t.localRotation(), t.localScale()});
    }

    // Frames forward through several passes, then jumps back and forth, repeats, the ends and a NaN.
    std::vector<float> times;
    for (int frame = 0; frame < 300; ++frame)
        times.push_back(std::fmod(static_cast<float>(frame) / 60.0f, 2.0f));
    for (float t : {1.7f, 0.05f, 0.5f, 0.5f, 0.4999f, 1.9f, 0.0f, 2.0f, -1.0f, 3.0f, 0.3f, 0.31f,
                    std::numeric_limits<float>::quiet_NaN(), 0.95f})
        times.push_back(t);

    std::vector<engine::LocalPose> pose;
    int compared = 0;
    for (const float time : times) {
        for (const engine::AnimatorState& state : controller.states) {
            rig.sample(state.clip.get(), time, pose);
            ASSERT_EQ(pose.size(), 2u);
            for (const engine::ClipTrack& track : state.clip->tracks) {
                const size_t slot = track.path == "Arm" ? 0 : 1;
                const engine::LocalPose expected = referencePose(track, rest[slot], time);
                SCOPED_TRACE(state.name + " " + track.path + " at " + std::to_string(time));
                EXPECT_EQ(pose[slot].position, expected.position);
                EXPECT_EQ(pose[slot].rotation, expected.rotation);
                EXPECT_EQ(pose[slot].scale, expected.scale);
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, static_cast<int>(times.size()) * 3);
}

}  // namespace
}  // namespace animation_test
