// The window loop on SDL's off-screen video driver: it closes on the window's close event and holds the
// target frame rate, rests while minimised, and hears F3 while the bot plays.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL2/SDL.h>

#include "app/Bot.h"
#include "app/WindowRun.h"
#include "engine/Time.h"
#include "engine/input/InputRecording.h"
#include "engine/standard/StandardServices.h"
#include "support/TestWorld.h"

namespace {

// Each test gets a fresh world with a real, off-screen window. Input is arranged first, as events
// pushed on SDL's queue or as options, because `runWindowed` blocks the test until its time is up
// or a quit event ends it; the results are then read from the engine's clock, profile or
// recording.
class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The drivers must be named before the services are installed, since SDL reads these
        // variables when its subsystems start. The final 1 overrides a value already set in the
        // environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::installStandardServices(world.engine(), {.headless = false});
        ASSERT_TRUE(world.engine().loadSceneNow("Sandbox"));
    }
    testing_support::TestWorld world;
    app::Options options;
};

// The quit event waits in the queue before the loop starts, so a frame count of 0 shows that
// events are handled ahead of the first frame.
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
    // Ten frames are due in 0.5 s at 20 a second. The lower bound forgives one frame of 0.05 s,
    // the upper one three frames too many.
    EXPECT_GE(world.engine().clock().realTime, 0.45);
    EXPECT_LE(frames, 13u) << "20 frames a second for half a second, not as fast as it can";
}

// A window run records what the devices gave and the window's size, as the replay needs them.
TEST_F(WindowRun, RecordsItsFramesAndTheWindowSize) {
    testing_support::TempAssets dir;
    options.seconds = 0.2;
    options.recordFile = dir.root() + "/window.replay";
    // The size changes before the run, so the recording has to pick it up from the window itself.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
    EXPECT_EQ(app::runWindowed(world.engine(), options), 0);
    const auto recording = engine::InputRecording::load(options.recordFile);
    ASSERT_TRUE(recording);
    ASSERT_EQ(recording->frames.size(), world.engine().clock().frameCount);
    // Guards the reads of frames 0 and 1 below.
    ASSERT_GE(recording->frames.size(), 2u);
    EXPECT_FALSE(recording->frames[0].screen) << "the first frame runs at the size a recording starts with";
    EXPECT_EQ(recording->frames[1].screen, engine::Vec2(800.0f, 600.0f)) << "then at the window's";
}

// The bot plays on the scripted input; the keys no fighter uses still come from the keyboard.
TEST_F(WindowRun, F3ShowsTheProfileOverlayWhileTheBotPlays) {
    app::Bot bot(1);
    ASSERT_TRUE(bot.install());
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.keysym.sym = SDLK_F3;
        // SDL copies the event into its queue, so the local may go out of scope at once.
        ASSERT_EQ(SDL_PushEvent(&key), 1);
    }
    options.seconds = 0.2;
    // The hook holds the bot by reference, so the bot must outlive the run.
    const app::WindowHooks hooks{.afterFrame = [&bot](engine::Engine& e) { bot.afterFrame(e); }};
    EXPECT_EQ(app::runWindowed(world.engine(), options, hooks), 0);
    EXPECT_TRUE(world.engine().profile().enabled()) << "F3 shows the overlay, which measures the frame";
}

// A minimised, hidden or backgrounded window runs no frames and its clocks stand still; it goes on when
// it shows again.
TEST_F(WindowRun, AHiddenWindowRestsAndItsGameTimeWaits) {
    const auto windowEvent = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    };
    const auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const struct {
        const char* name;
        SDL_Event hide;
        SDL_Event show;
    } cases[] = {
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)},
        {"in the background", appEvent(SDL_APP_DIDENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    for (const auto& c : cases) {
        const engine::Clock before = world.engine().clock();
        // The limit is a point on the game clock, not a duration. The cases share one world, so
        // each adds 0.2 s to the time already played.
        options.seconds = before.gameTime + 0.2;
        SDL_Event hide = c.hide;
        ASSERT_EQ(SDL_PushEvent(&hide), 1);
        SDL_Event show = c.show;
        // The wake-up has to come from another thread, because `runWindowed` holds this one. The
        // event is captured by copy, and `mutable` allows the non-const pointer SDL wants.
        std::thread shower([show]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            SDL_PushEvent(&show);
        });
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(app::runWindowed(world.engine(), options), 0) << c.name;
        // A thread must be joined before it is destroyed, or the program terminates.
        shower.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_GE(wall, 0.5) << c.name << ": no frame ran until the window showed again";
        // About 0.2 s is played. Had the 0.5 s of rest counted too, the difference would be near
        // 0.7 s and break the 0.45 bound.
        EXPECT_LT(world.engine().clock().realTime - before.realTime, 0.45)
            << c.name << ": time away not counted";
        EXPECT_GE(world.engine().clock().gameTime, *options.seconds - 1e-9) << c.name;
    }
}

}  // namespace
