// Bodies under gravity, velocity and contacts, and the pose round trip between Bullet and transforms.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/Math.h"

namespace physics_test {
namespace {

// The file's one suite; its name hides engine::RigidBody here, so that is written in full.
class RigidBody : public PhysicsTest {};

TEST_F(RigidBody, CapsuleFallsAndRestsOnStaticBox) {
    box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    engine::RigidBody& body = unit("Unit", Vec3(0.0f, 3.0f, 0.0f));
    // Five steps are 0.1 s of falling, about -0.98 m/s, so the bound of -0.5 leaves room for the
    // integrator.
    world.step(5);
    const float early = body.transform().position().y;
    EXPECT_LT(early, 3.0f);
    EXPECT_LT(body.velocity().y, -0.5f);
    // Another 3 s, where the 3 m fall needs about 0.8 s. The unit's origin is at its feet, so
    // resting on the floor's top means y = 0, give or take the contact margin.
    world.step(150);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(RigidBody, VelocityWrittenBeforeTheFirstStepMovesByVelocityTimesStep) {
    engine::RigidBody& body = unit("Unit", Vec3(1.0f, 2.0f, 3.0f));
    body.setUseGravity(false);
    body.setVelocity(Vec3(2.0f, 0.0f, -1.0f));
    EXPECT_EQ(body.velocity(), Vec3(2.0f, 0.0f, -1.0f));
    world.step(1);
    const Vec3 p = body.transform().position();
    // The written velocity must count in full from the very first step: 2 m/s for 0.02 s is 0.04
    // m.
    EXPECT_NEAR(p.x, 1.0f + 2.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f - 1.0f * 0.02f, 1e-5f);
    world.step(9);
    EXPECT_NEAR(body.transform().position().x, 1.0f + 2.0f * 0.2f, 1e-4f);
    // Compared exactly: after ten steps a body with default settings must not have lost speed to
    // damping.
    EXPECT_EQ(body.velocity(), Vec3(2.0f, 0.0f, -1.0f));
}

TEST_F(RigidBody, VelocitySetBeforeTheBodyHasAColliderHolds) {
    engine::Entity& e = world.entity("Projectile");
    auto& body = e.add<engine::RigidBody>();
    body.setUseGravity(false);
    body.setVelocity(Vec3(0.0f, 0.0f, 5.0f));
    // The collider arrives after the velocity was written, and the velocity must survive that: 5
    // m/s over two steps is 0.2 m. As a trigger it still gives the body a shape to move with.
    e.add<engine::SphereCollider>().setTrigger(true);
    world.step(2);
    EXPECT_NEAR(e.transform().position().z, 0.2f, 1e-5f);
}

TEST_F(RigidBody, FrozenRotationHoldsUnderASidewaysHit) {
    box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    engine::RigidBody& target = unit("Target", Vec3(0.0f, 0.0f, 0.0f));
    // Starting from a quarter turn shows that freezing keeps the rotation the unit has, not that
    // it resets it to identity.
    const engine::Quat turned = engine::math::fromEuler(Vec3(0.0f, 90.0f, 0.0f));
    target.transform().setRotation(turned);
    engine::RigidBody& ball = world.entity("Ball").add<engine::RigidBody>();
    ball.setUseGravity(false);
    ball.setMass(5.0f);
    // The ball strikes at y = 1.6, above the capsule's middle at 1, and 0.1 to the side, so it
    // would tip over a unit whose rotation was free. The 2.2 m between the surfaces takes about 11
    // of the 60 steps.
    ball.transform().setPosition(Vec3(-3.0f, 1.6f, 0.1f));
    ball.entity().add<engine::SphereCollider>().setRadius(0.3f);
    ball.setVelocity(Vec3(10.0f, 0.0f, 0.0f));
    world.step(60);
    const engine::Quat q = target.transform().rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, turned)), 1.0f, 1e-5f);
    EXPECT_GT(target.transform().position().x, 0.1f) << "the hit pushed the unit";
    EXPECT_NEAR(target.transform().position().y, 0.0f, 0.05f) << "and left it standing";
}

TEST_F(RigidBody, SlidingCratesStopByFrictionUnlessEitherSideIsFrictionless) {
    // A crowd's frictionless contacts and a crate's rubbing ones are solved side by side.
    struct Case {
        const char* what;
        float crate;
        float floor;
        bool stops;
    };
    const Case cases[] = {
        {"both rough", 0.6f, 0.6f, true},
        {"a frictionless crate", 0.0f, 0.6f, false},
        {"a frictionless floor", 0.6f, 0.0f, false},
    };
    float z = 0.0f;
    std::vector<engine::RigidBody*> crates;
    for (const Case& c : cases) {
        // Each case gets its own lane: floors are 2 m wide in z and 5 m apart, so the crates never
        // meet.
        box(std::string("Floor ") + c.what, Vec3(0.0f, -0.5f, z), Vec3(40.0f, 1.0f, 2.0f)).setFriction(c.floor);
        engine::Entity& e = world.entity(std::string("Crate ") + c.what);
        e.transform().setPosition(Vec3(-15.0f, 0.5f, z));
        crates.push_back(&e.add<engine::RigidBody>());
        // Friction at the base would otherwise try to tip the crate, and the stopping distance
        // below assumes pure sliding.
        crates.back()->setFreezeRotation(true);
        // The two sides' friction values are multiplied: 0.6 * 0.6 = 0.36, and a zero on either
        // side leaves none.
        e.add<engine::BoxCollider>().setFriction(c.crate);
        z += 5.0f;
    }
    // Lets the crates settle into contact first, so that friction acts from the start of the
    // slide.
    world.step(10);
    for (engine::RigidBody* crate : crates) crate->setVelocity(Vec3(4.0f, 0.0f, 0.0f));
    // Two seconds: the rough crate stops after about 1.13 s, having slid about 2.3 m. The others
    // cover 8 m and are still well within their 40 m floors.
    world.step(100);
    for (size_t i = 0; i < crates.size(); ++i) {
        const float speed = crates[i]->velocity().x;
        if (cases[i].stops) {
            EXPECT_NEAR(speed, 0.0f, 0.05f) << cases[i].what;
            // From 4 m/s at 0.36 g: 4^2 / (2 * 0.36 * 9.81) m.
            EXPECT_NEAR(crates[i]->transform().position().x, -15.0f + 16.0f / (2.0f * 0.36f * 9.81f), 0.3f)
                << cases[i].what;
        } else {
            EXPECT_NEAR(speed, 4.0f, 0.01f) << cases[i].what;
        }
    }
}

TEST_F(RigidBody, CodeMovesTeleportTheBodyAndKeepItsVelocity) {
    engine::RigidBody& body = unit("Unit", Vec3(0.0f));
    body.setUseGravity(false);
    body.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    world.step(1);
    // The step must start from the position written here, not from the body's own last pose, and
    // add one step of the kept velocity: 10 + 1 * 0.02 = 10.02.
    body.transform().setPosition(Vec3(10.0f, 5.0f, 0.0f));
    world.step(1);
    EXPECT_NEAR(body.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-5f);
}

TEST_F(RigidBody, KinematicBodyStaysWhereCodePutsIt) {
    engine::RigidBody& body = unit("Platform", Vec3(0.0f, 5.0f, 0.0f));
    // Gravity stays on, so the unchanged height shows that a kinematic body ignores it.
    body.setKinematic(true);
    world.step(10);
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-6f);
    body.transform().setPosition(Vec3(2.0f, 5.0f, 0.0f));
    world.step(1);
    EXPECT_NEAR(body.transform().position().x, 2.0f, 1e-6f);
}

TEST_F(RigidBody, BadDataIsLoggedWithTheEntityNameAndClamped) {
    engine::Entity& lonely = world.entity("Lonely");
    lonely.add<engine::RigidBody>();
    auto& b = box("Flat", Vec3(0.0f), Vec3(1.0f));
    // Only the negative part is clamped, to zero; the bounds check below reads that axis.
    b.setSize(Vec3(-1.0f, 2.0f, 2.0f));
    engine::Entity& e = world.entity("Stubby");
    auto& capsule = e.add<engine::CapsuleCollider>();
    capsule.setRadius(1.0f);
    // A height of 1 is less than the two caps of radius 1 need, so the capsule is treated as 2
    // high, a plain sphere with a half height of 1.
    capsule.setHeight(1.0f);
    auto& sphere = world.entity("Hollow").add<engine::SphereCollider>();
    sphere.setRadius(-2.0f);
    // Two steps with an expected count of one: the missing collider is reported once, not on every
    // step. The lonely body also stays at the origin, although its gravity was never turned off.
    world.step(2);
    EXPECT_EQ(world.log().count("RigidBody on Lonely has no collider"), 1);
    EXPECT_TRUE(world.log().contains("BoxCollider on Flat: negative size"));
    EXPECT_TRUE(world.log().contains("CapsuleCollider on Stubby: height shorter"));
    EXPECT_TRUE(world.log().contains("SphereCollider on Hollow: negative radius"));
    EXPECT_FLOAT_EQ(capsule.bounds().extents.y, 1.0f);
    EXPECT_FLOAT_EQ(b.bounds().extents.x, 0.0f);
    EXPECT_FLOAT_EQ(sphere.bounds().extents.x, 0.0f);
    EXPECT_EQ(lonely.transform().position(), Vec3(0.0f));
}

// Walking code that normalises a zero direction hands over NaN; the unit must stay put, not vanish.
TEST_F(RigidBody, NonFiniteVelocityPartsAreLoggedOnceAndTakenAsZero) {
    box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    engine::RigidBody& body = unit("Thug", Vec3(0.0f));
    world.step(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Only the bad parts become zero; the finite y of 1 is kept.
    body.setVelocity(Vec3(nan, 1.0f, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(body.velocity(), Vec3(0.0f, 1.0f, 0.0f));
    // This second bad write also replaces the upward 1 m/s before any step uses it, so the unit
    // stays on the floor. It must not add a second log line.
    body.setVelocity(Vec3(nan));
    world.step(10);
    // A NaN position fails this too, since every comparison with NaN is false.
    EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(body.transform().position()), Vec3(0.05f))));
    EXPECT_EQ(world.log().count("RigidBody on Thug: velocity is not finite"), 1);
}

TEST_F(RigidBody, BoundsFollowScaleRotationAndCentre) {
    auto& c = box("Crate", Vec3(1.0f, 2.0f, 3.0f), Vec3(2.0f, 4.0f, 6.0f));
    // The centre offset is added to the position, so the bounds sit at y = 2 + 1 = 3. The quarter
    // turn about y then swaps the half sizes along x and z, from 1 and 3 to 3 and 1.
    c.setCenter(Vec3(0.0f, 1.0f, 0.0f));
    c.transform().setRotation(engine::math::fromEuler(Vec3(0.0f, 90.0f, 0.0f)));
    const engine::Bounds b = c.bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    engine::Entity& u = unit("Unit", Vec3(0.0f)).entity();
    // Scale applies to the centre offset as well as to the shape: the centre rises from 1 to 2,
    // the half height grows from 1 to 2 and the radius from 0.5 to 1.
    u.transform().setLocalScale(Vec3(2.0f));
    const engine::Bounds ub = u.get<engine::CapsuleCollider>()->bounds();
    EXPECT_NEAR(ub.center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(ub.extents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(ub.extents.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
