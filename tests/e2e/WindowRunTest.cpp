// The window loop on SDL's off-screen video driver: it closes on the window's close event and holds the
// target frame rate.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "app/WindowRun.h"
#include "engine/Time.h"
#include "engine/standard/StandardServices.h"
#include "support/TestWorld.h"

namespace {

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::installStandardServices(world.engine(), {.headless = false});
        ASSERT_TRUE(world.engine().loadSceneNow("Sandbox"));
    }
    testing_support::TestWorld world;
    app::Options options;
};

TEST_F(WindowRun, ClosesOnTheCloseButton) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(app::runWindowed(world.engine(), options), 0);
    EXPECT_EQ(world.engine().clock().frameCount, 0u);
}

TEST_F(WindowRun, RunsOnRealTimeCappedToTheTargetFrameRate) {
    engine::Time::setTargetFrameRate(20);
    options.seconds = 0.5;
    EXPECT_EQ(app::runWindowed(world.engine(), options), 0);
    const auto frames = world.engine().clock().frameCount;
    EXPECT_GE(world.engine().clock().realTime, 0.45);
    EXPECT_LE(frames, 13u) << "20 frames a second for half a second, not as fast as it can";
}

}  // namespace
