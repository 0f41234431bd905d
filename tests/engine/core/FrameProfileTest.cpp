// Frame step timings: each step's time lands in its own figures, and nothing is measured while off.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/FrameProfile.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
using std::chrono::milliseconds;

// Sleeping behaviours and services give two frame steps a known minimum cost, so the profile's
// figures can be checked against it. TestWorld steps whole frames, the engine's profile collects
// the time of each step, and the tests read it back by step number. Measuring must be switched on
// before the frames that should count.
class SlowUpdate : public Behaviour {
public:
    void onUpdate() override { std::this_thread::sleep_for(milliseconds(2)); }
};

struct SlowRender : RenderService {
    void render() override { std::this_thread::sleep_for(milliseconds(1)); }
};

TEST(FrameProfile, EachStepsTimeLandsInItsOwnFigures) {
    TestWorld world;
    world.engine().setRender(std::make_unique<SlowRender>());
    world.spawnWith<SlowUpdate>("slow");
    FrameProfile& profile = world.engine().profile();
    profile.setEnabled(true);
    // Three measured frames each cost at least 2 ms in step 6 and 1 ms in step 10, so the means
    // can be held to the same floors as a single frame.
    world.step(3);

    EXPECT_EQ(profile.frames(), 3u);
    // Sleeps last at least as long as asked; nothing else is bounded from above on a shared machine.
    EXPECT_GE(profile.step(6).lastMicros, 2000.0);
    EXPECT_GE(profile.meanMicros(6), 2000.0);
    EXPECT_GE(profile.meanMicros(10), 1000.0);
    // Step numbers start at 1 and include kStepCount itself.
    for (int step = 1; step <= FrameProfile::kStepCount; ++step) {
        EXPECT_GE(profile.meanMicros(step), 0.0) << FrameProfile::stepName(step);
        EXPECT_GE(profile.step(step).maxMicros, profile.meanMicros(step)) << FrameProfile::stepName(step);
    }
    EXPECT_EQ(FrameProfile::stepName(6), "update");
    EXPECT_EQ(FrameProfile::stepName(10), "render_audio");
}

TEST(FrameProfile, OffMeasuresNothingAndSwitchingOnStartsAfresh) {
    TestWorld world;
    world.spawnWith<SlowUpdate>("slow");
    FrameProfile& profile = world.engine().profile();
    world.step(2);
    EXPECT_EQ(profile.frames(), 0u);
    EXPECT_EQ(profile.step(6).totalMicros, 0.0);

    profile.setEnabled(true);
    world.step(2);
    // The two frames run while off are not added: the count is 2, not 4.
    EXPECT_EQ(profile.frames(), 2u);
    profile.setEnabled(false);
    world.step(1);
    EXPECT_EQ(profile.frames(), 2u) << "figures stay readable once switched off";
    profile.setEnabled(true);
    // Switching on clears the old count and maxima at once, before any new frame has run.
    EXPECT_EQ(profile.frames(), 0u);
    EXPECT_EQ(profile.step(6).maxMicros, 0.0);
}

}  // namespace
