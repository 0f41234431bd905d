// Camera shake: the curve samples over the shake's progress in scaled time, the reset at its end, the
// multiplier and the random mirroring of each axis.
#include <gtest/gtest.h>

#include <set>

#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/camera/CamShake.h"
#include "support/TestWorld.h"

using engine::Curve;
using engine::Vec3;
using game::CamShake;

namespace {
class CamShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Entity& rig = world.entity("Rig");
        rig.transform().setPosition({5.0f, 1.0f, -3.0f});
        cam = &world.entity("Camera", &rig).add<CamShake>();
        cam->camShakeX = Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
        cam->camShakeY = Curve::constant(2.0f);
        cam->camShakeZ = Curve::linear(0.0f, 0.0f, 1.0f, -4.0f);
        cam->multiplier = 2.0f;
        world.step();
    }
    [[nodiscard]] Vec3 offset() const { return cam->transform().localPosition(); }

    // 1/16 s frames keep the progress steps exact: 0.0625 / 0.5 = 0.125.
    testing_support::TestWorld world{{.frameSeconds = 0.0625}};
    CamShake* cam = nullptr;
};
}  // namespace

TEST_F(CamShakeTest, SamplesTheCurvesWhileProgressIsBelowTimeThenResets) {
    cam->Shake(0.5f);
    EXPECT_EQ(offset(), Vec3(0.0f, 2.0f, 0.0f)) << "the frame of the call samples t = 0";
    const Vec3 expected[] = {
        {0.125f, 2.0f, -0.5f}, {0.25f, 2.0f, -1.0f}, {0.375f, 2.0f, -1.5f}, {0.0f, 0.0f, 0.0f}};
    for (const Vec3& e : expected) {
        world.step();
        EXPECT_EQ(offset(), e);
    }
    // time * time = 0.25 s of game time, whatever the curves' own length.
    EXPECT_EQ(engine::Time::time(), 0.3125);
}

TEST_F(CamShakeTest, ScaledTimeStretchesTheShake) {
    engine::Time::setTimeScale(0.5f);
    // The call's own step uses the last frame's delta: let one frame pass at the new scale first.
    world.step();
    cam->Shake(0.5f);
    world.step(7);
    EXPECT_EQ(offset(), Vec3(0.4375f, 2.0f, -1.75f));
    world.step();
    EXPECT_EQ(offset(), Vec3(0.0f));
}

TEST_F(CamShakeTest, MultiplierZeroKeepsTheCameraStill) {
    cam->multiplier = 0.0f;
    cam->Shake(1.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(offset(), Vec3(0.0f));
        world.step();
    }
}

TEST_F(CamShakeTest, RandomizeMirrorsEachAxisOnItsOwn) {
    cam->camShakeX = cam->camShakeZ = Curve::constant(1.0f);
    cam->camShakeY = Curve::constant(1.0f);
    cam->multiplier = 1.0f;
    cam->Shake(1.0f);
    EXPECT_EQ(offset(), Vec3(1.0f)) << "not randomized: every shake moves alike";
    world.step(4);
    cam->randomize = true;
    engine::Random::seed(7);
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i < 32; ++i) {
        cam->Shake(1.0f);
        const Vec3 o = offset();
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(std::abs(o[axis]), 1.0f);
        seen.emplace(o.x, o.y, o.z);
        world.step(4);
    }
    EXPECT_EQ(seen.size(), 8u) << "every combination of signs comes up";
}

TEST_F(CamShakeTest, ABlowsShakeSwingsAgainstItWhateverTheMirroringAndTheSettingScalesIt) {
    struct Case {
        const char* name;
        float blowX;
        float rigYaw;
        float strength;
        float expectedX;  // the first sample's x: the curve's 0.125, by 0.5 of intensity, by multiplier 2
    };
    // Against the blow in the world: turning the rig half round flips the sign along its x.
    for (const Case& c :
         {Case{"towards +x", 1.0f, 0.0f, 1.0f, -0.125f}, Case{"towards -x", -1.0f, 0.0f, 1.0f, 0.125f},
          Case{"rig turned", 1.0f, 180.0f, 1.0f, 0.125f}, Case{"reduced", 1.0f, 0.0f, 0.5f, -0.0625f},
          Case{"off", 1.0f, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        cam->entity().parent()->transform().setRotation(
            glm::angleAxis(glm::radians(c.rigYaw), Vec3(0.0f, 1.0f, 0.0f)));
        cam->randomize = true;
        CamShake::strength = c.strength;
        cam->ShakeAlong(0.5f, c.blowX);
        world.step();
        EXPECT_NEAR(offset().x, c.expectedX, 1e-5f);
        world.step(4);
        EXPECT_EQ(offset(), Vec3(0.0f));
    }
}
