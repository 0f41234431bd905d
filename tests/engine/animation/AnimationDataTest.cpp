// Controllers and clips from data: loading through templates, and the messages bad data gives.
#include <gtest/gtest.h>

#include "AnimationFixture.h"

namespace animation_test {
namespace {

using Calls = std::vector<std::string>;

// The file's one suite.
class AnimationData : public AnimationTest {};

// Follows the names from file to file: the template is spawned, its "@Stepper" becomes the
// controller, and that controller's "@Step" becomes the clip.
TEST_F(AnimationData, AnAnimatorLoadsItsControllerByNameFromATemplate) {
    clip("Step", R"({"length": 0.5, "loop": true, "rootMotion": {"z": [[0, 0], [0.5, 1]]}})");
    controller("Stepper", R"({"parameters": [{"name": "Speed", "type": "float", "default": 1.5},
                                             {"name": "Grounded", "type": "bool", "default": true}],
                              "states": [{"name": "Step", "clip": "@Step", "speed": 2}]})");
    assets_.write("Resources/Walker.json", R"({"name": "Walker", "components": [
        {"type": "Animator", "controller": "@Stepper", "applyRootMotion": true}]})");
    engine::Entity* walker = world_.scene().spawn(engine::Assets::load<engine::Template>("Walker").get());
    ASSERT_NE(walker, nullptr);
    engine::Animator* animator = walker->get<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_TRUE(animator->applyRootMotion);
    // Neither default is the zero value of its type, so a default that was not read from the file
    // would show.
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1.5f);
    EXPECT_TRUE(animator->getBool("Grounded"));
    world_.advance(0.5);
    // Half a second at speed 2 is 1 s of clip time, or two passes of the 0.5 s clip. Each pass
    // moves the root 1 unit along z, which makes 2.
    EXPECT_NEAR(walker->transform().localPosition().z, 2.0f, 0.05f) << "two passes at state speed 2";
    EXPECT_EQ(engine::Log::dataErrorCount(), 0);
}

// Each fault is reported with its zero-based JSON path, and costs only the part it touches. The
// controller still loads and plays with what is left.
TEST_F(AnimationData, BadControllerDataIsReportedWithFileAndPathAndTheRestStillWorks) {
    clip("Good", R"({"length": 1.0})");
    controller("Broken", R"({
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Odd", "type": "integer"},
                       {"name": "Held", "type": "bool", "resetIfUnused": true}],
        "default": "Begin",
        "states": [
            {"name": "Start", "clip": "Good", "speed": -2},
            {"name": "Lost", "clip": "NoSuchClip"},
            {"name": "Next", "behaviours": [{"type": "NoSuchBehaviour"}]}],
        "transitions": [
            {"from": "Start", "to": "Nowhere", "conditions": [{"param": "Go"}]},
            {"from": "Start", "to": "Next", "conditions": [{"param": "Missing"}]},
            {"from": "Start", "to": "Next"},
            {"from": "Start", "to": "Next", "conditions": [{"param": "Go", "greater": 1}]},
            {"from": "Start", "to": "Next", "conditions": [{"param": "Go"}], "blendTime": -1}]})");
    engine::Animator& animator = makeAnimator("Broken");
    ASSERT_NE(animator.controller, nullptr);
    const char* expected[] = {
        "/parameters/1/type: unknown parameter type \"integer\"",
        "/parameters/2/resetIfUnused: only a trigger can be reset if unused",
        "/states/0/speed: a state speed may not be negative",
        "/states/1/clip: unknown clip \"NoSuchClip\"",
        "/states/2/behaviours/0/type: unknown state behaviour \"NoSuchBehaviour\"",
        "/transitions/0/to: unknown state \"Nowhere\"",
        "/transitions/1/conditions/0/param: unknown parameter \"Missing\"",
        "/transitions/2: a transition needs a condition or an exit time",
        "/transitions/3/conditions/0: this test does not fit \"Go\"",
        "/transitions/4/blendTime: a blend time may not be negative",
        "/default: unknown state \"Begin\"",
    };
    for (const char* line : expected)
        EXPECT_TRUE(world_.log().contains(std::string("Animation/Broken.controller.json: ") + line)) << line;
    // Emptied so that the last check sees only what playing logs, not the loading errors.
    world_.log().clear();

    // "Start" was the first state anyway; the one sound transition still plays.
    animator.advance(0.1f);
    // Staying in "Start" also shows that a transition with a missing or bad condition does not
    // count as one without conditions, which would have fired by now.
    EXPECT_EQ(animator.currentState(), "Start");
    EXPECT_NEAR(animator.stateTime(), 0.1, 1e-6) << "the bad speed fell back to 1";
    // Only the last transition can answer this trigger: its states and condition are valid, and
    // just its blend time was bad.
    animator.setTrigger("Go");
    animator.advance(0.1f);
    EXPECT_EQ(animator.currentState(), "Next");
    EXPECT_TRUE(world_.log().lines().empty());
}

// The negative length is replaced by the time of the last event, 9, so the clip loops every 9 s.
// Faulty events drop out, while an event whose method nobody has stays in and is reported when it
// comes up.
TEST_F(AnimationData, BadClipDataIsReportedAndAnUnansweredEventIsLoggedOnceThenIgnored) {
    clip("Odd", R"({"length": -1, "loop": true, "events": [
        {"time": -0.5, "method": "Hit"},
        {"time": 0.2, "method": "Hit", "float": "strong"},
        {"time": 0.25, "method": "NobodyHasThis"},
        {"time": 0.5, "method": "Hit"},
        {"time": 9, "method": "Hit"}],
        "tracks": {"Leg": {"position": {"w": 1}}}})");
    controller("OddOne", R"({"states": [{"name": "Only", "clip": "Odd"}]})");
    engine::Animator& animator = makeAnimator("OddOne");
    const char* expected[] = {
        "Animation/Odd.clip.json: /length: a clip length may not be negative; using 9",
        "Animation/Odd.clip.json: /events/0/time: an event time may not be negative",
        "Animation/Odd.clip.json: /events/1/float: the argument does not fit its kind \"float\"",
        "Animation/Odd.clip.json: /tracks/Leg/position/w: unknown axis \"w\"",
    };
    for (const char* line : expected) EXPECT_TRUE(world_.log().contains(line)) << line;

    // Each advance is exactly one pass, and a whole number of seconds keeps the sums free of
    // rounding. Two valid Hits in each of four passes make 8, so the negative-time and
    // bad-argument events add none.
    for (int i = 0; i < 4; ++i) animator.advance(9.0f);  // four passes
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "Hit"), 8) << "0.5 and 9 fire once per pass";
    EXPECT_EQ(world_.log().count("has a method \"NobodyHasThis\""), 1);
    // The path keeps the event's index in the file, 2, although an earlier event was refused.
    EXPECT_TRUE(world_.log().contains("Animation/Odd.clip.json: /events/2: no component of \"Model\""));
    // The fixture's model has only the child "Arm", so this track finds no target; four passes
    // still give one line.
    EXPECT_EQ(world_.log().count("Animation/Odd.clip.json: /tracks/Leg: no child \"Leg\" under \"Model\""),
              1);
}

// Covers two mistakes: a name the controller does not declare, and a declared name used as the
// wrong kind.
TEST_F(AnimationData, UnknownOrMismatchedParametersAreLoggedOncePerNameAndDoNothing) {
    clip("Idle", R"({"length": 1.0, "loop": true})");
    controller("Params",
               R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "trigger"}],
                             "states": [{"name": "Idle", "clip": "Idle"}]})");
    engine::Animator& animator = makeAnimator("Params");
    // "Jmp" is misused six times, through two different setters, and still gives one line: the
    // limit goes by name, not by call or by method.
    for (int i = 0; i < 3; ++i) {
        animator.setTrigger("Jmp");
        animator.setBool("Jmp", true);
        EXPECT_FALSE(animator.getBool("Speed"));
        animator.setFloat("Jump", 2.0f);
    }
    EXPECT_EQ(world_.log().count("no parameter \"Jmp\""), 1);
    EXPECT_EQ(world_.log().count("the parameter \"Speed\" is a float, not a bool"), 1);
    EXPECT_EQ(world_.log().count("the parameter \"Jump\" is a trigger, not a float"), 1);
    // The mismatched write must not leak into the parameter; a float given to a trigger does not
    // set it.
    EXPECT_FALSE(animator.isTriggerSet("Jump"));
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 0.0f);

    // Without a controller the setter and the advance must both be harmless, and the current state
    // reads as an empty name.
    engine::Animator& bare = world_.entity("Bare").add<engine::Animator>();
    bare.setFloat("Speed", 1.0f);
    bare.advance(1.0f);
    EXPECT_TRUE(world_.log().contains("Animator on \"Bare\": no controller"));
    EXPECT_EQ(bare.currentState(), "");
}

}  // namespace
}  // namespace animation_test
