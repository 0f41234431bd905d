// TimeToLive: removal LifeTime seconds of game time after start, stretched by slow motion; 0 removes
// within the frame after start.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/level/TimeToLive.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

struct LifeCase {
    float lifeTime;
    float timeScale;
    /// Real seconds after which the object is still there, and after which it is gone.
    double aliveAt;
    double goneAt;
};

class TimeToLiveTest : public ::testing::TestWithParam<LifeCase> {};

TEST_P(TimeToLiveTest, RemovesAfterItsLifeTimeInGameTime) {
    const LifeCase c = GetParam();
    TestWorld world;
    engine::Time::setTimeScale(c.timeScale);
    engine::Entity& e = world.entity("Debris");
    e.add<TimeToLive>().LifeTime = c.lifeTime;
    engine::Ref<engine::Entity> ref(&e);
    world.advance(c.aliveAt);
    EXPECT_TRUE(ref);
    world.advance(c.goneAt - c.aliveAt);
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(TimeToLiveTest, TimeToLiveTest,
                         ::testing::Values(LifeCase{1.0f, 1.0f, 0.95, 1.05}, LifeCase{1.0f, 0.5f, 1.9, 2.1},
                                           LifeCase{0.0f, 1.0f, 0.0, 1.0 / 60.0}));

}  // namespace
