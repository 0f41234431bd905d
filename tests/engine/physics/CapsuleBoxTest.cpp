// Capsules against boxes: the nearest or deepest point along the capsule's axis, and bodies resting on
// and pushing against boxes with either one made first (Bullet pairs them either way round).
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/Math.h"
#include "physics/CapsuleBoxAlgorithm.h"

namespace physics_test {
namespace {

using engine::physics::deepestOnSegment;
using engine::physics::pointBoxContact;

TEST(CapsuleBoxContact, DeepestPointAlongTheSegment) {
    const btVector3 half(1.0f, 1.0f, 1.0f);
    struct Case {
        const char* what;
        btVector3 a;
        btVector3 b;
        float t;
        float distance;
    };
    const Case cases[] = {
        {"upright above the top face", {0.0f, 3.0f, 0.0f}, {0.0f, 1.5f, 0.0f}, 1.0f, 0.5f},
        {"upright, sunk into the top face", {0.2f, 2.5f, 0.0f}, {0.2f, 0.9f, 0.0f}, 1.0f, -0.1f},
        {"upside down", {0.0f, 1.2f, 0.0f}, {0.0f, 4.0f, 0.0f}, 0.0f, 0.2f},
        {"through the box on a slant", {-3.0f, -0.8f, 0.0f}, {3.0f, 0.8f, 0.0f}, 0.5f, -1.0f},
        {"passing an edge", {3.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, 0.5f, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        const float t = deepestOnSegment(c.a, c.b, half);
        EXPECT_NEAR(t, c.t, 1e-3f) << c.what;
        const auto contact = pointBoxContact(c.a + (c.b - c.a) * t, half);
        EXPECT_NEAR(contact.distance, c.distance, 1e-3f) << c.what;
    }
}

TEST(CapsuleBoxContact, SurfacePointAndNormal) {
    const btVector3 half(2.0f, 0.5f, 1.0f);
    // Outside beside a corner: the corner, the normal towards the point.
    auto corner = pointBoxContact(btVector3(3.0f, 1.5f, 0.0f), half);
    EXPECT_NEAR(corner.distance, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(corner.onBox.x(), 2.0f, 1e-6f);
    EXPECT_NEAR(corner.onBox.y(), 0.5f, 1e-6f);
    EXPECT_NEAR(corner.normal.x(), std::sqrt(0.5f), 1e-5f);
    // Inside: out through the nearest face, here the bottom.
    auto inside = pointBoxContact(btVector3(0.5f, -0.4f, 0.2f), half);
    EXPECT_NEAR(inside.distance, -0.1f, 1e-5f);
    EXPECT_NEAR(inside.onBox.y(), -0.5f, 1e-6f);
    EXPECT_EQ(inside.normal, btVector3(0.0f, -1.0f, 0.0f));
}

class CapsuleOnBox : public PhysicsTest, public ::testing::WithParamInterface<bool> {
protected:
    /// The floor and the unit, the floor made first or last by the test's parameter.
    engine::RigidBody& unitOnFloor(const Vec3& at) {
        if (GetParam()) box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
        engine::RigidBody& body = unit("Unit", at);
        if (!GetParam()) box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
        return body;
    }
};

TEST_P(CapsuleOnBox, LandsAndStandsOnTheTopFace) {
    engine::RigidBody& body = unitOnFloor(Vec3(1.0f, 2.0f, -1.0f));
    world.step(100);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(body.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
}

TEST_P(CapsuleOnBox, HeldOffATurnedWallByItsRadius) {
    engine::RigidBody& body = unitOnFloor(Vec3(0.0f, 0.0f, 0.0f));
    engine::BoxCollider& wall = box("Wall", Vec3(3.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 20.0f));
    const engine::Quat turn = engine::math::fromEuler(Vec3(0.0f, 30.0f, 0.0f));
    wall.transform().setRotation(turn);
    world.step(20);
    for (int i = 0; i < 60; ++i) {
        body.setVelocity(Vec3(3.0f, body.velocity().y, 0.0f));
        world.step(1);
    }
    // Pushed into the wall it slides along it, its axis a radius off the near face (0.5 from the centre).
    const Vec3 local = glm::inverse(turn) * (body.transform().position() - Vec3(3.0f, 1.0f, 0.0f));
    EXPECT_NEAR(local.x, -1.0f, 0.03f);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 0.03f);
}

TEST_P(CapsuleOnBox, ALyingCapsuleRestsOnBothEnds) {
    if (GetParam()) box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    engine::Entity& log = world.entity("Log");
    log.transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
    log.transform().setRotation(engine::math::fromEuler(Vec3(0.0f, 0.0f, 90.0f)));
    auto& body = log.add<engine::RigidBody>();
    log.add<engine::CapsuleCollider>();  // radius 0.5, height 2, lying along x
    if (!GetParam()) box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    world.step(150);
    EXPECT_NEAR(log.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(std::abs((log.transform().rotation() * Vec3(0.0f, 1.0f, 0.0f)).x), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, CapsuleOnBox, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FloorFirst" : "UnitFirst"; });

}  // namespace
}  // namespace physics_test
