// Flicker: the wait, the eased blink rate with its phase from the global game time, the end state.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "game/camera/FlickerEffect.h"
#include "game/core/MathUtilities.h"
#include "support/TestWorld.h"

using engine::Entity;
using engine::Ref;

namespace {

// Each test builds its effect through `effect()` and sets the fields before the first step.
// `phase()` reads the clock when called, so it only matches the effect's own sum when called after
// the step of the frame being checked.
class FlickerEffect : public ::testing::Test {
protected:
    /// An effect blinking one child of its own object.
    game::FlickerEffect& effect(const char* name, Entity*& gfx) {
        Entity& root = world.entity(name);
        gfx = &world.entity("Gfx", &root);
        auto& f = root.add<game::FlickerEffect>();
        f.GFX.emplace_back(gfx);
        return f;
    }
    /// sin of the rate times the global game time of this frame.
    [[nodiscard]] static double phase(float rate) { return std::sin(rate * engine::Time::time()); }

    // 1/16 s frames keep the progress steps exact.
    testing_support::TestWorld world{{.frameSeconds = 0.0625}};
};

TEST_F(FlickerEffect, BlinksAtTheEasedRateInGlobalTimeThenHidesAndRemoves) {
    Entity* gfx = nullptr;
    game::FlickerEffect& f = effect("Item", gfx);
    f.pauzeBeforeStart = 0.25f;
    f.Duration = 1.0f;
    f.DestroyOnFinish = true;
    const Ref<Entity> root(&f.entity());
    world.step();
    // Three more 0.0625 s steps make 0.1875 s, still short of the 0.25 s wait. The loop's first
    // step lands on 0.25 s, where t is 0.
    const double start = engine::Time::time();
    world.step(3);
    EXPECT_TRUE(gfx->activeSelf()) << "nothing blinks during the wait";
    int shown = 0;
    int hidden = 0;
    // Sixteen passes, t from 0 to 0.9375. The step is a power of two, so t gathers no rounding
    // error and the loop ends exactly at 1.
    for (float t = 0.0f; t < 1.0f; t += 0.0625f) {
        world.step();
        ASSERT_GE(engine::Time::time(), start + 0.25);
        // 15 and 35 are the effect's default speeds, which this test leaves unset; changing those
        // defaults breaks it here.
        const double s = phase(game::MathUtilities::Coserp(15.0f, 35.0f, t));
        EXPECT_EQ(gfx->activeSelf(), s > 0.0) << "t " << t;
        (gfx->activeSelf() ? shown : hidden) += 1;
    }
    // Both states must occur, or an effect stuck in one of them could go unnoticed.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    world.step();
    EXPECT_FALSE(root) << "destroyed at the end";
}

TEST_F(FlickerEffect, EffectsStartedApartSwitchInStep) {
    Entity* first = nullptr;
    Entity* second = nullptr;
    game::FlickerEffect& a = effect("First", first);
    a.pauzeBeforeStart = 0.0f;
    // Equal speeds take the easing out, so the phase is 15 times the clock and nothing else.
    a.flickerSpeedStart = a.flickerSpeedEnd = 15.0f;
    a.Duration = 10.0f;
    // A head start of 0.3125 s. Counted from each effect's own start, the phases would lie about
    // 4.7 radians apart and the children would disagree.
    world.step(5);
    game::FlickerEffect& b = effect("Second", second);
    b.pauzeBeforeStart = 0.0f;
    b.flickerSpeedStart = b.flickerSpeedEnd = 15.0f;
    world.step(2);
    for (int i = 0; i < 20; ++i) {
        world.step();
        EXPECT_EQ(first->activeSelf(), second->activeSelf()) << "frame " << i;
        EXPECT_EQ(first->activeSelf(), phase(15.0f) > 0.0);
    }
    // `b` keeps its default Duration, which has to outlast the 22 frames above (1.375 s) and run
    // out within these 2 s.
    world.advance(2.0);
    EXPECT_FALSE(second->activeSelf()) << "hidden at the end";
    EXPECT_TRUE(b.entity().activeSelf()) << "kept without DestroyOnFinish";
}

}  // namespace
