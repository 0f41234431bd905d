// Follow camera: start placement, following in depth, the clamp between the right-hand limit and MinLeft,
// the offset feeding back into the smoothing, the wave-area flag cleared for good, the frozen camera and the
// fixed orientation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/CameraFollow.h"
#include "support/TestWorld.h"

using engine::Vec3;

namespace {

/// Smoothing so fast that the factor is clamped to 1: x lands on the target's x each frame.
constexpr float kSnap = 1000.0f;

struct ClampCase {
    const char* name;
    float minLeft;
    float targetX;
    float expectedX;
};

class CameraFollow : public ::testing::TestWithParam<ClampCase> {
protected:
    CameraFollow() {
        player = &world.entity("Player");
        player->setTag("Player");
        player->transform().setPosition({2.0f, 1.0f, -1.0f});
        cam = &world.entity("Rig").add<game::CameraFollow>();
        // Wide limits: no clamping unless a test asks for it.
        cam->MinLeft = 100.0f;
        cam->MaxRight = -100.0f;
    }
    /// An area object at world x `x`; its box is off-centre to show only the object's origin counts.
    engine::BoxCollider& area(float x) {
        engine::Entity& e = world.entity("Area");
        e.transform().setPosition({x, 0.0f, 0.0f});
        auto& box = e.add<engine::BoxCollider>();
        box.setSize({20.0f, 5.0f, 5.0f});
        box.setCenter(Vec3(-30.0f, 0.0f, 0.0f));
        return box;
    }
    [[nodiscard]] Vec3 pos() const { return cam->transform().position(); }

    testing_support::TestWorld world{{.standardServices = true}};
    engine::Entity* player = nullptr;
    game::CameraFollow* cam = nullptr;
};

TEST_F(CameraFollow, StartsOnThePlayerThenTakesTheAbsoluteDepth) {
    // No smoothing along x and y: the first update keeps the start placement there.
    cam->DampX = cam->DampY = 0.0f;
    world.step();
    EXPECT_FLOAT_EQ(pos().x, 2.0f);
    EXPECT_FLOAT_EQ(pos().y, -4.0f);
    EXPECT_FLOAT_EQ(pos().z, 5.0f) << "placed at target z + 5 = 4, then jumps to distanceToTarget itself";
}

TEST_F(CameraFollow, FollowsTheTargetInDepthWhenAsked) {
    cam->FollowZAxis = true;
    world.step();
    EXPECT_FLOAT_EQ(pos().z, 4.0f) << "target z + 5, where the start put it";
    player->transform().setPosition({2.0f, 1.0f, -3.0f});
    world.step();
    EXPECT_NEAR(pos().z, 4.0f + (2.0f - 4.0f) * 3.0f / 60.0f, 1e-4f) << "k = DampZ / 60 of the way to -3 + 5";
    world.step(600);
    EXPECT_NEAR(pos().z, 2.0f, 1e-3f);
}

// The area limit R = 4 + 1 bounds the camera below and MinLeft above; where MinLeft lies below R the area
// limit holds for every target, frame after frame.
TEST_P(CameraFollow, ClampsBetweenTheAreaLimitAndMinLeft) {
    const ClampCase c = GetParam();
    cam->MinLeft = c.minLeft;
    cam->DampX = kSnap;
    cam->UseWaveAreaCollider = true;
    cam->AreaColliderViewOffset = 1.0f;
    cam->CurrentAreaCollider = &area(4.0f);
    player->transform().setPosition({c.targetX, 1.0f, 0.0f});
    for (int frame = 0; frame < 3; ++frame) {
        world.step();
        EXPECT_FLOAT_EQ(pos().x, c.expectedX) << "frame " << frame;
    }
    EXPECT_TRUE(cam->UseWaveAreaCollider);
}

INSTANTIATE_TEST_SUITE_P(Clamp, CameraFollow,
                         ::testing::Values(ClampCase{"BelowTheLimit", 10.0f, -2.0f, 5.0f},
                                           ClampCase{"BetweenTheLimits", 10.0f, 7.0f, 7.0f},
                                           ClampCase{"BeyondMinLeft", 10.0f, 12.0f, 10.0f},
                                           ClampCase{"CrossedBelowBoth", 0.0f, -2.0f, 5.0f},
                                           ClampCase{"CrossedBetween", 0.0f, 3.0f, 5.0f},
                                           ClampCase{"CrossedAboveBoth", 0.0f, 8.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ordinary smoothing between crossed limits: the camera stays on the area limit, no swapping.
TEST_F(CameraFollow, CrossedLimitsHoldTheCameraStill) {
    cam->MinLeft = -7.5f;
    cam->UseWaveAreaCollider = true;
    cam->AreaColliderViewOffset = 11.5f;
    cam->CurrentAreaCollider = &area(-17.0f);
    player->transform().setPosition({-3.0f, 0.0f, -1.2f});
    for (int frame = 0; frame < 6; ++frame) {
        world.step();
        EXPECT_FLOAT_EQ(pos().x, -5.5f) << "frame " << frame;
    }
}

TEST_F(CameraFollow, TheOffsetFeedsBackIntoTheSmoothing) {
    // k = 3 / 60 = 0.05: a still target leaves the camera at goal + offset / k = 2 + 0.1 / 0.05.
    cam->AdditionalOffset = Vec3(0.1f, 0.0f, 0.5f);
    world.step(900);
    EXPECT_NEAR(pos().x, 4.0f, 1e-3f);
    EXPECT_NEAR(pos().y, -4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pos().z, 5.5f) << "the fixed depth takes the offset once";
}

TEST_F(CameraFollow, AMissingAreaClearsTheFlagForGood) {
    cam->DampX = kSnap;
    cam->UseWaveAreaCollider = true;
    world.step();
    EXPECT_FALSE(cam->UseWaveAreaCollider);
    // An area set later is ignored: the limit stays MaxRight.
    cam->CurrentAreaCollider = &area(50.0f);
    world.step(2);
    EXPECT_FALSE(cam->UseWaveAreaCollider);
    EXPECT_FLOAT_EQ(pos().x, 2.0f);
    cam->MaxRight = 10.0f;
    world.step();
    EXPECT_FLOAT_EQ(pos().x, 10.0f);
}

TEST_F(CameraFollow, FreezesOnceThePlayerIsGone) {
    world.step(10);
    world.scene().destroy(*player);
    world.step();
    const Vec3 frozen = pos();
    world.step(10);
    EXPECT_EQ(pos(), frozen);
}

TEST_F(CameraFollow, APlayerArrivingAfterStartIsNeverFollowed) {
    player->setTag("Untagged");
    cam->transform().setPosition({7.0f, 7.0f, 7.0f});
    world.step();
    player->setTag("Player");
    world.step(10);
    EXPECT_EQ(pos(), Vec3(7.0f, 7.0f, 7.0f));
    EXPECT_FALSE(cam->target);
}

TEST_F(CameraFollow, LooksAlongMinusZTiltedUpByTheViewAngle) {
    world.step();
    const engine::Quat q = cam->transform().rotation();
    const Vec3 forward = q * Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 right = q * Vec3(1.0f, 0.0f, 0.0f);
    const float tilt = 2.0f * std::atan(10.0f / 180.0f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-6f);
    EXPECT_NEAR(forward.y, std::sin(tilt), 1e-6f) << "about 6.36 degrees upward";
    EXPECT_NEAR(forward.z, -std::cos(tilt), 1e-6f);
    EXPECT_NEAR(right.x, -1.0f, 1e-6f) << "screen right is world -x, no roll";
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
}

}  // namespace
