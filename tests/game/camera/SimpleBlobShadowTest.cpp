// Blob shadow: placed on the ground below the bone, scaled by the bone's height, tilted to the ground,
// hidden over a pit deeper than the ray.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Entity.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/SimpleBlobShadow.h"
#include "support/TestWorld.h"

using engine::Vec3;

namespace {

// The shadow and the bone it follows are separate objects, linked only by `FollowBone`. Tests move
// the bone with `boneAt()`, which also runs the frame in which the shadow reacts, then read the
// shadow through `tr()` and `renderer`.
class SimpleBlobShadow : public ::testing::Test {
protected:
    SimpleBlobShadow() {
        const int ground = engine::Layers::byName("Environment");
        floor = &world.entity("Floor");
        floor->setLayer(ground);
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the bone's y is also
        // its height above the ground.
        floor->transform().setPosition({0.0f, -0.5f, 0.0f});
        floor->add<engine::BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
        // Not ground: ignored by the ray.
        engine::Entity& crate = world.entity("Crate");
        crate.transform().setPosition({0.0f, 1.0f, 0.0f});
        crate.add<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        bone = &world.entity("Bone");
        engine::Entity& s = world.entity("Shadow");
        renderer = &s.add<engine::MeshRenderer>();
        shadow = &s.add<game::SimpleBlobShadow>();
        shadow->FollowBone = bone;
        // The mask is built from the same layer index the floor was given; if the two differed,
        // the ray would find no ground.
        shadow->GroundLayerMask = engine::LayerMask::layer(ground);
        shadow->Yoffset = 0.05f;
    }
    void boneAt(float y) {
        // x and z differ from zero and from each other, so a shadow left at the origin would fail
        // the position check.
        bone->transform().setPosition({1.0f, y, 2.0f});
        world.step();
    }
    [[nodiscard]] const engine::Transform& tr() const { return shadow->transform(); }

    testing_support::TestWorld world{{.standardServices = true}};
    engine::Entity* floor = nullptr;
    engine::Entity* bone = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    game::SimpleBlobShadow* shadow = nullptr;
};

TEST_F(SimpleBlobShadow, GrowsWithTheBonesHeightOnTheGroundBelow) {
    // The expected scale is 1 + h / 2 with the component's default settings: 1.05 at 0.1, 2 at 2
    // and 3.5 at 5.
    const float heights[] = {0.1f, 1.0f, 2.0f, 5.0f};
    for (float h : heights) {
        boneAt(h);
        EXPECT_TRUE(renderer->enabled());
        EXPECT_NEAR(tr().position().y, 0.05f, 1e-4f) << "on the ground, lifted by Yoffset";
        EXPECT_FLOAT_EQ(tr().position().x, 1.0f);
        EXPECT_NEAR(tr().localScale().x, 1.0f + h / 2.0f, 1e-4f) << "height " << h;
        EXPECT_EQ(tr().localScale().x, tr().localScale().z);
    }
}

// `rayDist` stays at its default, and the heights 10.5 and 9.5 bracket it: the first must miss the
// floor, the second must reach it.
TEST_F(SimpleBlobShadow, HidesOverADeepPitAndShowsAgain) {
    boneAt(2.0f);
    // Taken before the miss, because a hidden shadow must stay where it last found ground.
    const Vec3 kept = tr().position();
    boneAt(10.5f);
    EXPECT_FALSE(renderer->enabled()) << "the ground is beyond rayDist";
    EXPECT_EQ(tr().position(), kept);
    boneAt(9.5f);
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(SimpleBlobShadow, LeavesARendererSwitchedOffByOthersOffAndHidesWithoutItsBone) {
    boneAt(2.0f);
    // The bone is over ground both before and after, so a shadow that enabled its renderer on
    // every hit would undo this.
    renderer->setEnabled(false);  // a dying unit blinking away
    boneAt(1.0f);
    EXPECT_FALSE(renderer->enabled());
    // Switched on again first, so that the final false can only come from the shadow losing its
    // bone. `bone` must not be used after the destroy.
    renderer->setEnabled(true);
    world.scene().destroy(*bone);
    world.step(2);
    EXPECT_FALSE(renderer->enabled()) << "nothing above it any more";
}

TEST_F(SimpleBlobShadow, TiltsToASlope) {
    floor->transform().setRotation(engine::math::fromEuler({0.0f, 0.0f, 30.0f}));
    boneAt(3.0f);
    // Two unit vectors have a dot product of 1 only when they point the same way. The turn about
    // the normal is not checked.
    const Vec3 up = tr().rotation() * Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 normal = floor->transform().up();
    EXPECT_NEAR(glm::dot(up, normal), 1.0f, 1e-4f);
    shadow->followTerrainRotation = false;
    // The identity rotation, w first, levels the floor. `normal` is a copy and still holds the
    // slope's direction, which the shadow must keep.
    floor->transform().setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    boneAt(3.0f);
    EXPECT_NEAR(glm::dot(tr().rotation() * Vec3(0.0f, 1.0f, 0.0f), normal), 1.0f, 1e-4f)
        << "left as it was without followTerrainRotation";
}

}  // namespace
