// Hand pointer: back-to-back pulses after the start delay, the opacity along the curve, deactivation
// before the first pulse, and re-activation pushing the start back.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/ui/Image.h"
#include "game/ui/HandPointer.h"
#include "support/TestWorld.h"

namespace {

class HandPointer : public ::testing::Test {
protected:
    HandPointer() {
        engine::Entity& e = world.entity("Hand");
        image = &e.add<engine::Image>();
        hand = &e.add<game::HandPointer>();
        hand->sprite = image;
        // One pulse is 16 frames of 1/16 s.
        hand->speed = 1.0f;
        hand->delayBeforeStart = 0.5f;
        hand->alphaCurve = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
        world.step();
    }
    /// Steps `frames` frames and counts those that showed the hand.
    int shownFrames(int frames) {
        int shown = 0;
        for (int i = 0; i < frames; ++i) {
            world.step();
            shown += image->enabled() ? 1 : 0;
        }
        return shown;
    }

    testing_support::TestWorld world{{.frameSeconds = 0.0625}};
    engine::Image* image = nullptr;
    game::HandPointer* hand = nullptr;
};

TEST_F(HandPointer, PulsesOneAfterAnotherFromTheStartTime) {
    EXPECT_FALSE(image->enabled()) << "hidden when created";
    hand->ActivateHandPointer();
    EXPECT_EQ(shownFrames(8), 0) << "nothing before startTime";
    // The pulse is armed in the first frame past startTime and shows from the next.
    world.step();
    EXPECT_FALSE(image->enabled());
    for (int i = 1; i <= 16; ++i) {
        world.step();
        ASSERT_TRUE(image->enabled()) << "frame " << i;
        EXPECT_FLOAT_EQ(image->color.a, static_cast<float>(i) / 16.0f);
    }
    // The pulse that ends re-arms in its own last frame, so the next one follows at once.
    world.step();
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 1.0f / 16.0f);
    hand->DeActivateHandPointer();
    EXPECT_EQ(shownFrames(20), 15) << "the pulse under way finishes, no new one starts";
}

TEST_F(HandPointer, DeactivatedBeforeTheStartNeverShows) {
    hand->ActivateHandPointer();
    world.step(4);
    hand->DeActivateHandPointer();
    EXPECT_EQ(shownFrames(60), 0);
}

TEST_F(HandPointer, ReactivationHidesTheHandUntilTheNewStart) {
    hand->ActivateHandPointer();
    world.step(12);
    ASSERT_TRUE(image->enabled());
    hand->ActivateHandPointer();
    EXPECT_EQ(shownFrames(8), 0) << "t is above 0, but startTime moved on";
    EXPECT_GT(hand->t, 0.0f);
    EXPECT_EQ(shownFrames(4), 4);
}

}  // namespace
