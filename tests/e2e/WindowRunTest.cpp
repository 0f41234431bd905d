// The window loop on SDL's off-screen video driver: it closes on the window's close event and holds the
// target frame rate, and rests while minimised.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL2/SDL.h>

#include "app/WindowRun.h"
#include "engine/Time.h"
#include "engine/input/InputRecording.h"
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

// A window run records what the devices gave and the window's size, as the replay needs them.
TEST_F(WindowRun, RecordsItsFramesAndTheWindowSize) {
    testing_support::TempAssets dir;
    options.seconds = 0.2;
    options.recordFile = dir.root() + "/window.replay";
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
    EXPECT_EQ(app::runWindowed(world.engine(), options), 0);
    const auto recording = engine::InputRecording::load(options.recordFile);
    ASSERT_TRUE(recording);
    ASSERT_EQ(recording->frames.size(), world.engine().clock().frameCount);
    ASSERT_GE(recording->frames.size(), 2u);
    EXPECT_FALSE(recording->frames[0].screen) << "the first frame runs at the size a recording starts with";
    EXPECT_EQ(recording->frames[1].screen, engine::Vec2(800.0f, 600.0f)) << "then at the window's";
}

// A minimised window runs no frames and its clocks stand still; it goes on when it shows again.
TEST_F(WindowRun, AMinimisedWindowRestsAndItsGameTimeWaits) {
    options.seconds = 0.2;
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    ASSERT_EQ(SDL_PushEvent(&minimised), 1);
    std::thread restorer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        SDL_Event restored{};
        restored.type = SDL_WINDOWEVENT;
        restored.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&restored);
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(app::runWindowed(world.engine(), options), 0);
    restorer.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(wall, 0.6) << "no frame ran until the window was restored";
    EXPECT_LT(world.engine().clock().realTime, 0.5) << "the time away is not counted";
    EXPECT_GE(world.engine().clock().gameTime, 0.2);
}

}  // namespace
