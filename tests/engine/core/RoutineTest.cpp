// Routines: each awaitable, scaled versus real time, stopping, and ending safely wherever they wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Reflection.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Counts resumptions; a destructor log shows the frame was freed (ASan checks the rest).
struct Probe {
    // Points at a counter outside the coroutine, so the counter must still exist whenever the
    // frame is freed, whether the routine ran to its end or was dropped at a wait.
    int* destroyed;
    ~Probe() { ++*destroyed; }
};

class Runner : public Behaviour {
public:
    std::vector<std::string> trace;
    int destroyed = 0;

    // Both parameters are taken by value: the coroutine frame keeps its own copies, while a
    // reference to the caller's temporary string would dangle after the first suspension.
    Routine waitOn(Wait wait, std::string label) {
        Probe probe{&destroyed};
        co_await wait;
        trace.push_back(label);
    }
    Routine counter(int* n) {
        Probe probe{&destroyed};
        while (true) {
            // Counts before waiting, so starting the routine already gives 1 and each resume adds
            // one.
            ++*n;
            co_await nextFrame();
        }
    }
    Routine inner() {
        trace.push_back("inner.begin");
        co_await nextFrame();
        trace.push_back("inner.end");
    }
    Routine outer() {
        trace.push_back("outer.begin");
        co_await inner();
        trace.push_back("outer.end");
    }
    Routine stopsItself() {
        trace.push_back("before");
        // Called from within the running body, whose frame is still in use here; the routine must
        // then end at the next wait without resuming.
        stopAllRoutines();
        co_await nextFrame();
        trace.push_back("never");
    }
    Routine destroysOwner() {
        co_await nextFrame();
        // The owner lives until the end of this frame, so the routine can still reach its next
        // wait, but it must not resume from there.
        entity().scene().destroy(entity());
        co_await nextFrame();
        trace.push_back("never");
    }
    Routine deactivatesOwner() {
        co_await nextFrame();
        entity().setActive(false);
        co_await nextFrame();
        trace.push_back("never");
    }
};

}  // namespace

// Named apart, so that the fixture's name hides engine::Routine in the tests only.
namespace routine_test {

class Routine : public ::testing::Test {
protected:
    // Frames of 0.1 s keep the waiting times below easy to count in frames.
    TestWorld world{{.frameSeconds = 0.1}};
    Runner& runner = world.entity("runner").add<Runner>();
};

TEST_F(Routine, RunToFirstSuspensionWhenStarted) {
    int n = 0;
    runner.startRoutine(runner.counter(&n));
    EXPECT_EQ(n, 1);
    world.step(3);
    EXPECT_EQ(n, 4);
}

TEST_F(Routine, EachAwaitableResumesAtItsMoment) {
    struct Case {
        Wait wait;
        int framesBefore;  // frames that must pass without a resume
    };
    // At 0.1 s a frame, 0.25 s is not yet over after two frames (0.2 s) and is over in the third
    // (0.3 s). The other waits resume within the first frame.
    const std::vector<Case> cases = {{nextFrame(), 0},
                                     {seconds(0.25f), 2},
                                     {realSeconds(0.25f), 2},
                                     {nextFixedStep(), 0},
                                     {endOfFrame(), 0}};
    for (size_t i = 0; i < cases.size(); ++i) {
        runner.trace.clear();
        runner.startRoutine(runner.waitOn(cases[i].wait, "done"));
        for (int f = 0; f < cases[i].framesBefore; ++f) {
            world.step();
            EXPECT_TRUE(runner.trace.empty()) << "case " << i << " frame " << f;
        }
        world.step();
        EXPECT_EQ(runner.trace, std::vector<std::string>{"done"}) << "case " << i;
    }
}

TEST_F(Routine, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    Time::setTimeScale(0.5f);
    runner.startRoutine(runner.waitOn(seconds(0.2f), "game"));
    runner.startRoutine(runner.waitOn(realSeconds(0.2f), "real"));
    // Two frames are 0.2 s of real time but only 0.1 s of game time at half speed. The game wait
    // needs all four frames to reach its 0.2 s.
    world.step(2);
    EXPECT_EQ(runner.trace, std::vector<std::string>{"real"});
    world.step(2);
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routine, AwaitingARoutineRunsItInside) {
    runner.startRoutine(runner.outer());
    // The inner routine starts within the same call, with no frame in between. When it ends, the
    // outer one likewise goes on in that same frame.
    EXPECT_EQ(runner.trace, (std::vector<std::string>{"outer.begin", "inner.begin"}));
    world.step();
    EXPECT_EQ(runner.trace,
              (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end", "outer.end"}));
}

TEST_F(Routine, StopByNameAndStopAll) {
    int a = 0;
    int b = 0;
    runner.startRoutine("A", runner.counter(&a));
    runner.startRoutine("B", runner.counter(&b));
    runner.stopRoutine("A");
    world.step();
    // Routine A counted once on starting and was stopped before any frame could resume it, while B
    // went on to 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(runner.destroyed, 1);
    runner.stopAllRoutines();
    world.step();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(runner.destroyed, 2);
}

TEST_F(Routine, DeactivatingTheOwnerEndsThemDisablingDoesNot) {
    int n = 0;
    runner.startRoutine(runner.counter(&n));
    runner.setEnabled(false);
    world.step();
    EXPECT_EQ(n, 2) << "a disabled behaviour's routines go on";
    runner.entity().setActive(false);
    world.step();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(runner.destroyed, 1);
    runner.startRoutine(runner.counter(&n));
    // The body does not begin at all, or n would have become 3 before the first wait.
    EXPECT_EQ(n, 2) << "an inactive entity starts no routine";
    EXPECT_TRUE(world.log().contains("is inactive; the routine does not start"));
}

TEST_F(Routine, EndSafelyFromInside) {
    runner.startRoutine(runner.stopsItself());
    world.step(2);
    EXPECT_EQ(runner.trace, std::vector<std::string>{"before"});

    auto& a = world.entity("a").add<Runner>();
    a.startRoutine(a.deactivatesOwner());
    // The first frame resumes the routine and deactivates its owner; the later ones would log
    // "never" if it were still waiting.
    world.step(3);
    EXPECT_TRUE(a.trace.empty());

    auto& d = world.entity("d").add<Runner>();
    Ref<Runner> ref(&d);
    d.startRoutine(d.destroysOwner());
    world.step(3);
    EXPECT_FALSE(ref);
}

TEST_F(Routine, EndSafelyAtEverySuspensionPoint) {
    // Each kind of wait, then the owner is destroyed while the routine is suspended there.
    for (Wait w : {nextFrame(), seconds(5.0f), realSeconds(5.0f), nextFixedStep(), endOfFrame()}) {
        // Each kind of wait gets its own entity, because the previous one is gone after its step
        // and r must not be used again.
        auto& r = world.entity("r").add<Runner>();
        r.startRoutine(r.waitOn(w, "x"));
        world.scene().destroy(r.entity());
        // No value is compared: the check is that the frame can tear down a routine at this wait
        // without a crash or a memory error.
        world.step();
    }
}

}  // namespace routine_test
