// Follow camera: start placement, the clamp order against the right-hand limit, the offset feeding back
// into the smoothing, the wave-area flag cleared for good, the frozen camera and the fixed orientation.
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
    float targetX;
    float expectedX;
};

// Parameterised only for the clamp table; the other tests ignore the parameter.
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

// The area limit R = 4 + 1 lies above MinLeft = 0: R below it, MinLeft at or above it.
TEST_P(CameraFollow, TestsTheAreaLimitBeforeMinLeft) {
    const ClampCase c = GetParam();
    cam->MinLeft = 0.0f;
    cam->DampX = kSnap;
    cam->UseWaveAreaCollider = true;
    cam->AreaColliderViewOffset = 1.0f;
    cam->CurrentAreaCollider = &area(4.0f);
    player->transform().setPosition({c.targetX, 1.0f, 0.0f});
    world.step(2);
    EXPECT_FLOAT_EQ(pos().x, c.expectedX);
    EXPECT_TRUE(cam->UseWaveAreaCollider);
}

INSTANTIATE_TEST_SUITE_P(Clamp, CameraFollow,
                         ::testing::Values(ClampCase{"BelowTheLimit", -2.0f, 5.0f},
                                           ClampCase{"JustBelowTheLimit", 4.5f, 5.0f},
                                           ClampCase{"AtTheLimit", 5.0f, 0.0f},
                                           ClampCase{"AboveTheLimit", 8.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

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
