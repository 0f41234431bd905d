// The animator through whole frames: triggers and transitions, clip events, state-exit notices, blends,
// poses and root motion.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace animation_test {
namespace {

using Calls = std::vector<std::string>;

// The file's one suite: each test writes the clips and controller it plays. Its name hides
// engine::Animator here, so that is written in full.
class Animator : public AnimationTest {
protected:
    /// Idle loops quietly; a "Punch" trigger plays Punch, which returns to Idle at its end and says "Ready".
    void writeFighter() {
        // Idle has no events, so whatever the recorder holds comes from Punch.
        clip("Idle", R"({"length": 1.0, "loop": true})");
        // The events stand out of time order in the file (0.4, 0.0, 0.2), so the tests also show
        // that they play by time and not by position.
        clip("Punch", R"({"length": 0.5, "events": [
            {"time": 0.4, "method": "Shake", "float": 0.25},
            {"time": 0.0, "method": "Mark", "string": "Whoosh"},
            {"time": 0.2, "method": "Hit"}]})");
        // The exit time counts passes of the clip, not seconds: 1.0 leaves the 0.5 s Punch after
        // half a second.
        controller("Fighter", R"({
            "parameters": [{"name": "Punch", "type": "trigger"}],
            "default": "Idle",
            "states": [
                {"name": "Idle", "clip": "Idle"},
                {"name": "Punch", "clip": "Punch", "behaviours": [{"type": "ReadyOnExit", "notify": true}]}],
            "transitions": [
                {"from": "Idle", "to": "Punch", "conditions": [{"param": "Punch"}]},
                {"from": "Punch", "to": "Idle", "exitTime": 1.0}]})");
    }

    /// A looping clip with an event at each quarter and one at its very end.
    void writeWalker() {
        // The event at 1.0 falls on the same instant as the next pass's event at 0.0, which makes
        // the order at the loop boundary visible.
        clip("Walk", R"({"length": 1.0, "loop": true, "events": [
            {"time": 0.0, "method": "Mark", "string": "A"},
            {"time": 0.25, "method": "Mark", "string": "B"},
            {"time": 0.5, "method": "Mark", "string": "C"},
            {"time": 0.75, "method": "Count", "int": 3},
            {"time": 1.0, "method": "Face", "enum": "Left"}]})");
        controller("Walker", R"({"states": [{"name": "Walk", "clip": "Walk"}]})");
    }

    /// An enemy's Idle trigger, set every frame while it stands, and an attack that must not be cut by it:
    /// writes the controller "Enemy" or, with the flag on Idle, "EnemyReset", and returns its name.
    std::string writeEnemy(bool resetIfUnused) {
        // Separate names keep the two variants apart, as one test writes and loads both in the
        // same world.
        const std::string name = resetIfUnused ? "EnemyReset" : "Enemy";
        clip("Stand", R"({"length": 1.0, "loop": true})");
        // Its time-0 event calls `EventRecorder::Pull`, so "Follow" is set from inside the entry
        // into Attack.
        clip("Swing", R"({"length": 0.5, "events": [{"time": 0.0, "method": "Pull", "string": "Follow"}]})");
        clip("Through", R"({"length": 0.5})");
        // The flag is the only difference between the variants. The "*" transition stands first,
        // so a leftover Idle trigger wins over the way from Attack to Follow; it does not lead
        // from Idle to itself, as it lacks `toSelf`.
        controller(name, std::string(R"({
            "parameters": [{"name": "Idle", "type": "trigger", "resetIfUnused": )") +
                             (resetIfUnused ? "true" : "false") + R"(},
                           {"name": "Attack", "type": "trigger"},
                           {"name": "Follow", "type": "trigger", "resetIfUnused": true}],
            "states": [{"name": "Idle", "clip": "Stand"}, {"name": "Attack", "clip": "Swing"},
                       {"name": "Follow", "clip": "Through"}],
            "transitions": [
                {"from": "*", "to": "Idle", "conditions": [{"param": "Idle"}]},
                {"from": "Idle", "to": "Attack", "conditions": [{"param": "Attack"}]},
                {"from": "Attack", "to": "Follow", "conditions": [{"param": "Follow"}]},
                {"from": "Follow", "to": "Idle", "exitTime": 1.0}]})");
        return name;
    }

    /// Two poses for the child "Arm": Rest holds x = 0, Raise holds x = 1 and y rotated 90°; a blend of
    /// 0.2 s.
    void writePoser() {
        // The event at 0.5 is a trap: it would fire during a blend if the outgoing clip still
        // played its events.
        clip("Rest",
             R"({"length": 1.0, "loop": true, "events": [{"time": 0.5, "method": "Mark", "string": "rest"}],
                         "tracks": {"Arm": {"position": {"x": 0}}}})");
        clip("Raise",
             R"({"length": 1.0, "loop": true, "events": [{"time": 0.0, "method": "Mark", "string": "raise"}],
                          "tracks": {"Arm": {"position": {"x": [[0, 1], [1, 1]]}, "rotation": {"y": 90}}}})");
        // "Still" has no clip. Its transition may cut into a running blend because of
        // `interrupts`, and the last one may lead from Rest back to Rest because of `toSelf`.
        controller("Poser", R"({
            "parameters": [{"name": "Up", "type": "bool"}, {"name": "Again", "type": "trigger"},
                           {"name": "Cut", "type": "trigger"}],
            "states": [
                {"name": "Rest", "clip": "Rest", "behaviours": [{"type": "ReadyOnExit", "notify": true}]},
                {"name": "Raise", "clip": "Raise"},
                {"name": "Still"}],
            "transitions": [
                {"from": "Rest", "to": "Raise", "conditions": [{"param": "Up"}], "blendTime": 0.2},
                {"from": "Raise", "to": "Rest", "conditions": [{"param": "Up", "is": false}], "blendTime": 0.2},
                {"from": "*", "to": "Still", "conditions": [{"param": "Cut"}], "interrupts": true},
                {"from": "*", "to": "Rest", "conditions": [{"param": "Again"}], "toSelf": true, "blendTime": 0.1}]})");
    }

    /// Lunge moves its root 2 units along x per pass.
    void writeLunger() {
        // The last root position differs from the first, so a loop that did not carry the distance
        // over would jump back by 2.
        clip("Lunge", R"({"length": 1.0, "loop": true, "rootMotion": {"x": [[0, 0], [1, 2]]},
                          "tracks": {"Arm": {"position": {"y": [[0, 0], [1, 1]]}}}})");
        controller("Lunger", R"({"states": [{"name": "Lunge", "clip": "Lunge"}]})");
    }
};

// Timeline after entering Punch: Whoosh at 0, Hit at 0.2, Shake at 0.4, and the exit with its
// Ready at 0.5. The two advances of 0.3 s stop between Hit and Shake, and then just after the
// exit.
TEST_F(Animator, TriggerPlaysTheClipsEventsInOrderThenReturnsToDefaultWithOneExitNotice) {
    writeFighter();
    engine::Animator& animator = makeAnimator("Fighter");
    world_.step();
    EXPECT_EQ(animator.currentState(), "Idle");

    animator.setTrigger("Punch");
    world_.step();
    EXPECT_EQ(animator.currentState(), "Punch");
    EXPECT_FALSE(animator.isTriggerSet("Punch")) << "the transition consumes its trigger";
    EXPECT_EQ(calls(), Calls{"Whoosh"}) << "a time-0 event fires on entering the state";

    world_.advance(0.3);
    EXPECT_EQ(calls(), (Calls{"Whoosh", "Hit"}));
    EXPECT_EQ(animator.currentState(), "Punch");

    world_.advance(0.3);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_EQ(calls(), (Calls{"Whoosh", "Hit", "Shake:0.25", "Ready"}));

    world_.advance(2.0);
    EXPECT_EQ(calls().size(), 4u) << "nothing fires again, and the exit notice came once";
}

TEST_F(Animator, RestartPlaysAgainFromTheDefaultStateWithDefaultParameters) {
    writeFighter();
    engine::Animator& animator = makeAnimator("Fighter");
    animator.setTrigger("Punch");
    world_.advance(0.2);
    ASSERT_EQ(animator.currentState(), "Punch");
    animator.restart();
    world_.step();
    EXPECT_EQ(animator.currentState(), "Idle");
    // The bound leaves room for the one frame since the restart, but not for the 0.2 s played
    // before it.
    EXPECT_LT(animator.stateTime(), 0.02);
}

// The second trigger is set while Punch plays and is neither used nor lost. Punch ends at 0.5 s,
// Idle takes the waiting trigger, and at about 0.7 s the second Punch is still running.
TEST_F(Animator, ATriggerWithNoTransitionWaitsUntilOneCanTakeIt) {
    writeFighter();
    engine::Animator& animator = makeAnimator("Fighter");
    animator.setTrigger("Punch");
    // One step is enough to enter Idle and take the transition, as the trigger was set beforehand.
    world_.step();
    ASSERT_EQ(animator.currentState(), "Punch");
    animator.setTrigger("Punch");
    world_.advance(0.2);
    EXPECT_TRUE(animator.isTriggerSet("Punch")) << "Punch has no transition on Punch";
    world_.advance(0.5);
    EXPECT_EQ(animator.currentState(), "Punch") << "back in Idle, the waiting trigger plays it again";
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "Whoosh"), 2);
}

TEST_F(Animator, TimeScaleZeroFreezesTheAnimatorAndFiresNothing) {
    writeFighter();
    engine::Animator& animator = makeAnimator("Fighter");
    animator.setTrigger("Punch");
    world_.step();
    // Compared exactly afterwards: a frozen animator adds nothing, not even a rounding error.
    const double before = animator.stateTime();
    engine::Time::setTimeScale(0.0f);
    world_.advance(2.0);
    EXPECT_EQ(animator.stateTime(), before);
    EXPECT_EQ(calls(), Calls{"Whoosh"});
    EXPECT_EQ(animator.currentState(), "Punch");
}

// The speed is 0 before the first frame, unlike the time scale test, where Punch had already
// begun. So nothing is entered and the trigger has no effect.
TEST_F(Animator, AnimatorSpeedZeroFreezesItToo) {
    writeFighter();
    engine::Animator& animator = makeAnimator("Fighter");
    animator.speed = 0.0f;
    animator.setTrigger("Punch");
    world_.advance(1.0);
    EXPECT_EQ(animator.currentState(), "") << "not even the default state is entered";
    EXPECT_TRUE(calls().empty());
}

// The cases share one animator and build on each other: the clip stands at 0.9, 1.1, 1.3 and then
// 3.3 s. The last jump, from 1.3 to 3.3, passes C at 1.5, Count at 1.75, the end and a new start
// at 2.0, B at 2.25, and so on to B at 3.25.
TEST_F(Animator, EventsFireOncePerPassInOrderAcrossJumpsAndLoopBoundaries) {
    writeWalker();
    engine::Animator& animator = makeAnimator("Walker");
    struct Case {
        double advance;
        Calls expected;
    };
    const Case cases[] = {
        {0.9, {"A", "B", "C", "Count:3"}},  // one jump over several events, time 0 on entry
        {0.2, {"Face:Left", "A"}},          // the end of pass 1, then the start of pass 2
        {0.2, {"B"}},
        // Two loops at once.
        {2.0, {"C", "Count:3", "Face:Left", "A", "B", "C", "Count:3", "Face:Left", "A", "B"}},
    };
    for (const Case& c : cases) {
        clearCalls();
        // Advanced directly rather than through the world, so that each jump is a single pass over
        // several events.
        animator.advance(static_cast<float>(c.advance));
        EXPECT_EQ(calls(), c.expected) << "after advancing " << c.advance;
    }
}

TEST_F(Animator, TimeScaleHalfPlaysAtHalfSpeedThroughTheFrame) {
    writeWalker();
    engine::Animator& animator = makeAnimator("Walker");
    engine::Time::setTimeScale(0.5f);
    world_.advance(1.3);  // 0.65 s of game time
    EXPECT_EQ(calls(), (Calls{"A", "B", "C"}));
    world_.advance(0.8);  // to 1.05 s
    EXPECT_EQ(calls(), (Calls{"A", "B", "C", "Count:3", "Face:Left", "A"}));
    // The normalised time keeps counting over loops: 1.05 means one whole pass and a twentieth of
    // the next.
    EXPECT_NEAR(animator.normalizedTime(), 1.05f, 0.02f);
}

// The Hit at 0.3 lies in the same jump as the Vanish at 0.2, so it is skipped; it is not made up
// for later either, because play resumes at 0.5.
TEST_F(Animator, AnEventThatDeactivatesTheAnimatorEndsItsPassAndPlayResumesWhenActiveAgain) {
    clip("Fade", R"({"length": 1.0, "loop": true, "events": [
        {"time": 0.2, "method": "Vanish"}, {"time": 0.3, "method": "Hit"}]})");
    controller("Fader", R"({"states": [{"name": "Fade", "clip": "Fade"}]})");
    engine::Animator& animator = makeAnimator("Fader");
    // The state time still takes the whole jump to 0.5, although the events stopped at 0.2.
    animator.advance(0.5f);
    EXPECT_EQ(calls(), Calls{"Vanish"}) << "an inactive entity gets no more events";
    world_.advance(0.5);
    EXPECT_NEAR(animator.stateTime(), 0.5, 1e-6) << "the service skips inactive animators";
    animator.entity().setActive(true);
    world_.advance(0.2);
    EXPECT_NEAR(animator.stateTime(), 0.7, 1e-3) << "it goes on from where it stopped";
    EXPECT_EQ(calls(), Calls{"Vanish"});
}

// Runs the same attack with the Idle trigger kept and then with it reset. Kept, the stale trigger
// pulls the enemy out of Attack in the next pass; reset, it is gone, and the attack goes on to
// Follow.
TEST_F(Animator, AResetIfUnusedTriggerLastsOnePassOrOneMoreWhenSetDuringIt) {
    for (bool reset : {false, true}) {
        engine::Animator& animator = makeAnimator(writeEnemy(reset));
        for (int i = 0; i < 3; ++i) {
            animator.setTrigger("Idle");  // the idle enemy's Ready, every frame
            world_.step();
        }
        EXPECT_EQ(animator.isTriggerSet("Idle"), !reset) << "Idle has no use for it (reset " << reset << ")";
        animator.setTrigger("Attack");
        world_.step();
        ASSERT_EQ(animator.currentState(), "Attack");
        EXPECT_TRUE(animator.isTriggerSet("Follow"))
            << "set by the entry event, after this pass's transitions";
        // "Follow" was set too late for the pass that entered Attack. If the reset at the end of
        // that pass dropped it, the transition tested here could never be taken.
        world_.step();
        EXPECT_EQ(animator.currentState(), reset ? "Follow" : "Idle")
            << "a kept Idle trigger cuts the attack; the entry event's trigger survives one more pass";
        // The old model goes, and a frame runs, before the next round builds another "Model".
        world_.scene().destroy(animator.entity());
        world_.step();
    }
}

// Rest stands near 0.45 s when the blend starts, so the 0.2 s blend spans its event at 0.5, which
// must stay silent.
TEST_F(Animator, PoseBlendsOverTheBlendTimeAndTheOldStateIsLeftWhenItEnds) {
    writePoser();
    engine::Animator& animator = makeAnimator("Poser");
    animator.advance(0.45f);
    animator.setBool("Up", true);
    // This advance only starts the blend and does not count towards it: the next 0.1 s is exactly
    // half of 0.2, giving x = 0.5 and 45° of the 90° turn. Counting the 0.01 s as well would give
    // x = 0.55.
    animator.advance(0.01f);  // starts the blend
    ASSERT_TRUE(animator.isInTransition());
    EXPECT_EQ(calls(), Calls{"raise"}) << "the incoming state is entered at once";
    animator.advance(0.1f);
    EXPECT_NEAR(arm().transform().localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(arm().transform().yawDegrees(), 45.0f, 0.01f);
    EXPECT_EQ(calls(), Calls{"raise"}) << "the outgoing clip fires nothing during the blend (its 0.5 passes)";
    animator.advance(0.1f);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_EQ(animator.currentState(), "Raise");
    EXPECT_EQ(calls(), (Calls{"raise", "Ready"})) << "Rest is told when the blend completes";
    EXPECT_NEAR(arm().transform().localPosition().x, 1.0f, 1e-5f);
}

// Rest is the only state that sends "Ready", so one notice means it was left exactly once, whether
// the blend away from it was cut short or led back to Rest.
TEST_F(Animator, ExitNoticeOnInterruptionAndOnATransitionToItself) {
    writePoser();
    struct Case {
        const char* name;
        void (*act)(engine::Animator&);
        const char* endState;
    };
    const Case cases[] = {
        {"interrupted blend",
         [](engine::Animator& a) {
             // Starts the blend from Rest to Raise, which takes 0.2 s; the Cut trigger then
             // arrives while it is still running, so Rest has not been told yet.
             a.setBool("Up", true);
             a.advance(0.05f);
             a.setTrigger("Cut");
             a.advance(0.05f);
         },
         "Still"},
        {"to itself",
         [](engine::Animator& a) {
             // The first advance starts the 0.1 s blend from Rest to Rest, the second completes
             // it, and the notice comes from the old visit to the state.
             a.setTrigger("Again");
             a.advance(0.05f);
             a.advance(0.1f);
         },
         "Rest"},
    };
    for (const Case& c : cases) {
        // A new model brings a new recorder, so the count starts at zero for each case.
        engine::Animator& animator = makeAnimator("Poser");
        animator.advance(0.1f);
        c.act(animator);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "Ready"), 1) << c.name;
        EXPECT_EQ(animator.currentState(), c.endState) << c.name;
        EXPECT_FALSE(animator.isInTransition()) << c.name;
    }
}

// The root motion adds up over the loop: 1.5 passes of 2 units give 3, where the clip's own
// position at that moment is only 1. The arm's pose does not add up and stands at half its pass,
// 0.5.
TEST_F(Animator, RootMotionMovesTheAnimatorsOwnEntityOnlyWhenOn) {
    writeLunger();
    for (bool on : {true, false}) {
        engine::Animator& animator = makeAnimator("Lunger");
        animator.applyRootMotion = on;
        // A start away from the origin shows that the motion is added to the position and leaves
        // the other axes alone.
        animator.entity().transform().setLocalPosition({0.0f, 0.0f, 5.0f});
        for (int i = 0; i < 6; ++i) animator.advance(0.25f);  // 1.5 passes, across a loop boundary
        const engine::Vec3 p = animator.entity().transform().localPosition();
        EXPECT_NEAR(p.x, on ? 3.0f : 0.0f, 1e-4f) << "root motion " << on;
        EXPECT_EQ(p.z, 5.0f);
        EXPECT_NEAR(arm().transform().localPosition().y, 0.5f, 1e-4f) << "the pose plays either way";
    }
}

// Half a pass is 1 unit along the model's own x. After the turn that is -1 along the parent's z,
// and nothing along its x.
TEST_F(Animator, RootMotionFollowsTheModelsOwnFacing) {
    writeLunger();
    engine::Animator& animator = makeAnimator("Lunger");
    animator.applyRootMotion = true;
    // A model turned a quarter about y inside its unit: its own +x is the parent's -z.
    animator.entity().transform().setLocalRotation(engine::math::fromEuler({0.0f, 90.0f, 0.0f}));
    animator.advance(0.5f);
    const engine::Vec3 p = animator.entity().transform().localPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
}

}  // namespace
}  // namespace animation_test
