// Button blink: in phase with the global game time for flickerDuration, then visible; hiding its screen
// mid-blink leaves the text visible for the next showing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonFlicker.h"
#include "support/TestWorld.h"

namespace {

class ButtonFlicker : public ::testing::Test {
protected:
    ButtonFlicker() {
        screen = &world.entity("Screen");
        engine::Entity& button = world.entity("Button", screen);
        text = &world.entity("Label", &button).add<engine::Text>();
        flicker = &button.add<game::ButtonFlicker>();
        flicker->buttonText = text;
        world.step();
    }

    testing_support::TestWorld world;
    engine::Entity* screen = nullptr;
    engine::Text* text = nullptr;
    game::ButtonFlicker* flicker = nullptr;
};

TEST_F(ButtonFlicker, BlinksInGlobalTimeForItsDurationThenShows) {
    flicker->StartButtonFlicker();
    int hidden = 0;
    for (int i = 0; i < 55; ++i) {
        world.step();
        // The frame's routine phase ran with this frame's game time.
        EXPECT_EQ(text->enabled(), std::sin(engine::Time::time() * 40.0) > 0.0) << "frame " << i;
        hidden += text->enabled() ? 0 : 1;
    }
    EXPECT_GT(hidden, 10);
    world.step(10);
    for (int i = 0; i < 10; ++i) {
        world.step();
        EXPECT_TRUE(text->enabled()) << "visible after one second";
    }
}

TEST_F(ButtonFlicker, TheTextIsVisibleAgainAfterItsScreenIsHidden) {
    flicker->StartButtonFlicker();
    // Step until a frame leaves the text hidden, then hide the screen.
    for (int i = 0; i < 30 && text->enabled(); ++i) world.step();
    ASSERT_FALSE(text->enabled());
    screen->setActive(false);
    world.step(3);
    screen->setActive(true);
    world.step(3);
    EXPECT_TRUE(text->enabled());
}

}  // namespace
