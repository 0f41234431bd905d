// The F3 profile overlay on SDL's off-screen video driver: F3 shows and hides it, and its figures sum
// up half a second of frames.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ProfileOverlay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/standard/StandardServices.h"
#include "support/TestWorld.h"

namespace {

// Runs the engine with its windowed services on drivers that need no display or sound card, and
// feeds the overlay by hand after each step, so its figures do not depend on the machine's speed.
class ProfileOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the services are installed, because SDL reads these when it starts its video
        // and audio.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::ServiceOptions services;
        services.headless = false;
        engine::installStandardServices(world.engine(), services);
        ASSERT_TRUE(world.engine().loadSceneNow("Sandbox"));
        ASSERT_NE(engine::Renderer::current(), nullptr);
        input = engine::ScriptedInput::install();
        ASSERT_NE(input, nullptr);
    }
    // One frame of the window loop, taking an eighth of a second.
    void frame() {
        world.step();
        overlay.afterFrame(0.125);
    }
    testing_support::TestWorld world;
    engine::ScriptedInput* input = nullptr;
    // Declared after `world`, since members are built in order and this one needs the engine.
    app::ProfileOverlay overlay{world.engine(), false};
};

TEST_F(ProfileOverlay, F3ShowsItAndItSumsUpHalfASecond) {
    frame();
    EXPECT_FALSE(overlay.shown());
    EXPECT_FALSE(world.engine().profile().enabled()) << "hidden, nothing is measured";
    input->tap("f3");
    frame();
    ASSERT_TRUE(overlay.shown());
    EXPECT_TRUE(world.engine().profile().enabled());
    // The frame that showed the overlay does not count towards the half second. These three make
    // 0.375 s; the next makes 0.5 s, and 4 frames / 0.5 s = 8.0 fps.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(overlay.lines().frame.empty()) << "three eighths of a second are not yet half";
    frame();
    const app::ProfileOverlay::Lines& lines = overlay.lines();
    EXPECT_EQ(lines.frame.find("8.0 fps, "), 0u) << lines.frame;
    EXPECT_NE(lines.frame.find(" draw calls"), std::string::npos);
    EXPECT_NE(lines.entities.find(" entities ("), std::string::npos) << lines.entities;
    EXPECT_EQ(lines.steps[0], "1 time");
    // The labels count from 1 and the array from 0, so index 10 holds step 11.
    EXPECT_EQ(lines.steps[10], "11 end_of_frame");
    EXPECT_FALSE(lines.means[2].empty());
    EXPECT_FALSE(engine::Renderer::current()->overlay().empty()) << "handed to the renderer";
    frame();
    EXPECT_GT(engine::Renderer::current()->lastFrame().drawCalls, 0);
}

TEST_F(ProfileOverlay, F3AgainHidesItAndStopsMeasuring) {
    input->tap("f3");
    // One frame to show the overlay and four to fill half a second, so there is text to clear.
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_FALSE(engine::Renderer::current()->overlay().empty());
    input->tap("f3");
    // Hiding takes effect within a single frame, without waiting for another half second to fill.
    frame();
    EXPECT_FALSE(overlay.shown());
    EXPECT_FALSE(world.engine().profile().enabled());
    EXPECT_TRUE(engine::Renderer::current()->overlay().empty());
}

}  // namespace
