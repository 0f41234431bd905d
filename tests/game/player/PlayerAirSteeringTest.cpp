// Steering in the air: a held direction gains AirMaxSpeed × AirAcceleration metres per second each second
// until it reaches AirMaxSpeed.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "game/core/UNITSTATE.h"

namespace game {
namespace {

class PlayerAirSteering : public player_fixture::PlayerFixture {};

TEST_F(PlayerAirSteering, AHeldDirectionGainsSpeedAtItsRateUpToTheMaximum) {
    player.movement->AirMaxSpeed = 3.0f;
    player.movement->AirAcceleration = 2.0f;
    in.tap("space");
    ASSERT_TRUE(stepUntil([&] { return player.body->velocity().y > 1.0f; }, 5));
    in.press("left");
    world.advance(0.2);
    // 3 m/s × 2 a second for 0.2 s; the first frame of the press may still be the take-off's.
    EXPECT_NEAR(std::fabs(player.body->velocity().x), 1.2f, 0.15f);
    world.advance(0.4);
    EXPECT_NEAR(std::fabs(player.body->velocity().x), 3.0f, 1e-3f) << "held at AirMaxSpeed";
    EXPECT_EQ(state(), UNITSTATE::JUMPING) << "still in the air";
}

}  // namespace
}  // namespace game
