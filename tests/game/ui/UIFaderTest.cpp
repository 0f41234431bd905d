// The fader's ramp: delay, exact first alpha, linear steps in scaled time, end state, colour captured when
// the ramp begins, a zero duration, and slow motion stretching both delay and ramp.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/UIFader.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

struct UIFaderTest : ::testing::Test {
    TestWorld world;
    engine::Image* img = nullptr;
    UIFader* fader = nullptr;

    void SetUp() override {
        engine::Entity& e = world.entity("Fader");
        img = &e.add<engine::Image>();
        fader = &e.add<UIFader>();
        fader->img = img;
    }
    /// Alphas of the frames in which the image is enabled, until the fade has ended or `seconds` pass.
    struct Trace {
        // Absolute real time of the first enabled frame; -1 means that none has been seen.
        double enabledAt = -1.0;
        std::vector<float> alphas;
    };
    // Samples the image after each frame. Disabled frames add nothing, so a delay spent with the
    // image off leaves no entries and the first alpha belongs to the ramp's first frame.
    Trace run(double seconds) {
        Trace trace;
        const double end = engine::Time::realTime() + seconds;
        while (engine::Time::realTime() < end) {
            world.step();
            if (!img->enabled()) continue;
            if (trace.enabledAt < 0.0) trace.enabledAt = engine::Time::realTime();
            trace.alphas.push_back(img->color.a);
        }
        return trace;
    }
};

struct RampCase {
    UIFader::FADE dir;
    float timeScale;
    float from;
    float to;
    bool enabledAtEnd;
};

// Joins the fixture's world and fader to the table of cases below, so each row runs in a fresh
// world.
class FadeRamp : public UIFaderTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(FadeRamp, WaitsThenRampsLinearlyInScaledTime) {
    const RampCase c = GetParam();
    engine::Time::setTimeScale(c.timeScale);
    img->color = {0.2f, 0.4f, 0.6f, c.from};
    // Switched off so that the moment the fader enables it marks the end of the delay.
    img->setEnabled(false);
    fader->Fade(c.dir, 1.0f, 0.3f);
    // Delay and ramp both stretch by 1 / timeScale, plus a margin of 0.2 s: at a quarter speed
    // that is 1.2 + 4.0 + 0.2 = 5.4 s of real time.
    const Trace trace = run(0.3 / c.timeScale + 1.0 / c.timeScale + 0.2);
    ASSERT_FALSE(trace.alphas.empty());
    // Comparing an absolute time with the delay works because no frame has run before Fade() is
    // called.
    EXPECT_NEAR(trace.enabledAt, 0.3 / c.timeScale, 0.02);
    EXPECT_EQ(trace.alphas.front(), c.from) << "the first frame of the ramp shows From exactly";
    // Signed change per frame, negative for a fade-in. The duration is 1 s, so no division is
    // needed; at half speed and 60 frames a second it is 1/120 in size.
    const float step = (c.to - c.from) * engine::Time::delta();
    // Starts at 1 because entry 0 is From. The count ends at the first To or at the end of the
    // trace, which covers a fade-in whose image goes off without a frame showing To.
    size_t ramp = 1;
    for (; ramp < trace.alphas.size() && trace.alphas[ramp] != c.to; ++ramp) {
        // The last step before To may be a partial one.
        if (ramp + 1 < trace.alphas.size() && trace.alphas[ramp + 1] != c.to) {
            EXPECT_NEAR(trace.alphas[ramp] - trace.alphas[ramp - 1], step, 1e-4f) << "frame " << ramp;
        }
    }
    // About Duration / delta frames of ramp, in scaled time.
    EXPECT_NEAR(static_cast<double>(ramp), 60.0 / c.timeScale, 2.0);
    EXPECT_EQ(img->color.a, c.to);
    EXPECT_EQ(img->enabled(), c.enabledAtEnd);
    EXPECT_FLOAT_EQ(img->color.r, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(UIFaderTest, FadeRamp,
                         ::testing::Values(RampCase{UIFader::FADE::FadeIn, 1.0f, 1.0f, 0.0f, false},
                                           RampCase{UIFader::FADE::FadeOut, 1.0f, 0.0f, 1.0f, true},
                                           RampCase{UIFader::FADE::FadeIn, 0.5f, 1.0f, 0.0f, false},
                                           RampCase{UIFader::FADE::FadeOut, 0.25f, 0.0f, 1.0f, true}));

TEST_F(UIFaderTest, ColourIsTakenWhenTheRampBegins) {
    img->color = {0.0f, 0.0f, 0.0f, 0.0f};
    fader->Fade(UIFader::FADE::FadeOut, 0.5f, 0.2f);
    // Two frames are about 0.03 s, well inside the 0.2 s delay, so the new colour is set before
    // the ramp starts.
    world.step(2);
    img->color = {1.0f, 0.5f, 0.0f, 0.0f};
    // Longer than the 0.7 s of delay and ramp, so the end colour is checked: the new red, green
    // and blue with alpha 1.
    world.advance(1.0);
    EXPECT_EQ(img->color, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(UIFaderTest, ZeroDurationShowsFromForOneFrame) {
    img->color.a = 0.0f;
    fader->Fade(UIFader::FADE::FadeOut, 0.0f, 0.0f);
    // With no delay and no duration, the first frame still shows From (0) and the second shows To
    // (1).
    world.step();
    EXPECT_EQ(img->color.a, 0.0f);
    EXPECT_TRUE(img->enabled());
    world.step();
    EXPECT_EQ(img->color.a, 1.0f);
    EXPECT_TRUE(img->enabled());
}

TEST_F(UIFaderTest, CoverEndsTheFadesRunningAndCoversAtOnce) {
    img->color = {0.1f, 0.2f, 0.3f, 1.0f};
    fader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.0f);
    world.advance(0.5);
    // Makes sure the fade is under way, so that Cover() has something to undo.
    ASSERT_LT(img->color.a, 1.0f);
    fader->Cover();
    // Checked without a frame in between: Cover() must set the alpha itself and leave the other
    // channels alone.
    EXPECT_EQ(img->color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    // The fade had about 0.5 s left, so a full second would reveal it if it were still running.
    world.advance(1.0);
    EXPECT_EQ(img->color.a, 1.0f) << "the fade-in it ended wrote nothing more";
    EXPECT_TRUE(img->enabled());
}

TEST_F(UIFaderTest, MissingImageOrUnknownDirectionDoesNothing) {
    img->color.a = 0.5f;
    // The unknown direction is tried while the image is still set, and the missing image with a
    // valid direction, so each case is tested by itself. The wait below outlasts both 0.1 s fades.
    fader->Fade(static_cast<UIFader::FADE>(7), 0.1f, 0.0f);
    fader->img = nullptr;
    fader->Fade(UIFader::FADE::FadeOut, 0.1f, 0.0f);
    world.advance(0.5);
    EXPECT_EQ(img->color.a, 0.5f);
}

}  // namespace
