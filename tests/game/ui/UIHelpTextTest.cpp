// Help panel: stays MenuDisplayTime, slides up by its height along smoothstep over LerpTime, then goes;
// under touch input it goes in its first frame.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/ui/UIRect.h"
#include "game/input/InputManager.h"
#include "game/ui/UIHelpText.h"
#include "support/TestWorld.h"

using engine::Vec2;

namespace {

class UIHelpText : public ::testing::Test {
protected:
    game::UIHelpText& panel() {
        engine::Entity& e = world.entity("Help");
        rect = &e.add<engine::UIRect>();
        rect->anchoredPosition = Vec2(10.0f, 20.0f);
        // The height is the distance of the slide: from y = 20 to 20 + 64 = 84.
        rect->sizeDelta = Vec2(300.0f, 64.0f);
        auto& help = e.add<game::UIHelpText>();
        help.MenuDisplayTime = 0.5f;
        help.LerpTime = 1.0f;
        // Unlike the raw rect pointer, this can be tested after the panel has gone; rect must not
        // be read then.
        ref = &e;
        return help;
    }

    // A frame of 1/16 s is exact in binary, so the display time is 8 whole frames and the slide
    // 16, without rounding drift.
    testing_support::TestWorld world{{.frameSeconds = 0.0625, .standardServices = true}};
    engine::UIRect* rect = nullptr;
    engine::Ref<engine::Entity> ref;
};

TEST_F(UIHelpText, SlidesUpByItsHeightThenGoes) {
    panel().DestroyOnFinish = true;
    world.step(8);
    EXPECT_EQ(rect->anchoredPosition, Vec2(10.0f, 20.0f)) << "still during the display time";
    float last = 20.0f;
    for (int i = 1; i < 16; ++i) {
        world.step();
        // The first sliding frame still shows p = 0. At i = 9, p is 0.5 and y is 20 + 64 * 0.25 *
        // 2 = 52.
        const float p = static_cast<float>(i - 1) / 16.0f;
        ASSERT_TRUE(ref);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20.0f + 64.0f * p * p * (3.0f - 2.0f * p)) << "frame " << i;
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10.0f);
        last = rect->anchoredPosition.y;
    }
    EXPECT_LT(last, 84.0f);
    // The loop ends at p = 14/16; two more frames cover the last step and the removal.
    world.step(2);
    EXPECT_FALSE(ref);
}

TEST_F(UIHelpText, APanelThatStaysStopsJustShortOfTheEnd) {
    panel().DestroyOnFinish = false;
    world.advance(3.0);
    ASSERT_TRUE(ref);
    // The last position written is one frame before the end, about 83.28 instead of 84.
    const float p = 15.0f / 16.0f;
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20.0f + 64.0f * p * p * (3.0f - 2.0f * p));
}

TEST_F(UIHelpText, GoesInItsFirstFrameUnderTouchInput) {
    // Gets a frame of its own first, so that it is already running when the panel has its first
    // frame.
    world.spawnWith<game::InputManager>("InputManager");
    world.step();
    panel().MenuDisplayTime = 0.0f;
    world.step();
    EXPECT_FALSE(ref) << "gone at the end of its first frame";
}

}  // namespace
