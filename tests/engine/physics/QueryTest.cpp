// Ray and shape queries: hits and misses, layer masks, triggers, touching shapes, order, and freshness.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Physics;

// Three boxes in a row along x, each 1 m wide: A at x=0 (Default), B at x=3 (Enemy, a trigger), C at x=6
// (Environment).
class Query : public PhysicsTest {
protected:
    // The order of creation matters: the overlap tests compare whole name lists and expect A, B,
    // C. The boxes span x from -0.5 to 0.5, 2.5 to 3.5 and 5.5 to 6.5, and the distances in the
    // tests are worked from those faces.
    void SetUp() override {
        a = &box("A", Vec3(0.0f), Vec3(1.0f));
        b = &box("B", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f), "Enemy");
        b->setTrigger(true);
        c = &box("C", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f), "Environment");
    }
    engine::BoxCollider* a = nullptr;
    engine::BoxCollider* b = nullptr;
    engine::BoxCollider* c = nullptr;
};

TEST_F(Query, RaycastFindsTheNearestColliderOnTheMask) {
    // The direction has length 2 on purpose. From x = -5 to A's face at -0.5 is 4.5 m, and the hit
    // must report metres; a distance counted in lengths of the direction would come out as 2.25.
    auto hit = Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, a);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

    // A still stands in front of B on this ray, so a hit on B shows that the mask skips colliders
    // on other layers instead of letting them block the ray.
    hit = Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 100.0f, LayerMask::of({"Enemy"}));
    ASSERT_TRUE(hit) << "trigger colliders are hit";
    EXPECT_EQ(hit->collider, b);
    hit = Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 100.0f,
                           LayerMask::of({"Environment"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, c);

    // The face is 4.5 m away, so this pair brackets the length limit: 4.4 falls short, and exactly
    // 4.5 still counts as a hit.
    EXPECT_FALSE(Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 4.4f)) << "too short";
    EXPECT_TRUE(Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 4.5f))
        << "reaches the face";
    EXPECT_FALSE(Physics::raycast(Vec3(-5.0f, 2.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 100.0f)) << "passes above";
    EXPECT_FALSE(Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f), 100.0f)) << "points away";
    // A zero direction cannot be normalised; the query must answer with no hit.
    EXPECT_FALSE(Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(0.0f), 100.0f)) << "no direction";
    EXPECT_FALSE(
        Physics::raycast(Vec3(-5.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 100.0f, LayerMask::of({"Player"})));

    // The origin is A's centre. A ray that starts inside a collider passes out of it unnoticed, so
    // the first hit is B's face at x = 2.5.
    hit = Physics::raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, b) << "a ray from inside A does not hit A";
}

TEST_F(Query, RaycastDownOntoABodyPart) {
    engine::RigidBody& body = unit("Unit", Vec3(0.0f, 5.0f, 0.0f));
    body.setUseGravity(false);
    // No step has run since the unit was made, so the ray must find the capsule from its transform
    // alone. Feet at y = 5 and a height of 2 put the top at 7.
    auto hit = Physics::raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, body.entity().get<engine::CapsuleCollider>());
    EXPECT_NEAR(hit->point.y, 7.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

TEST_F(Query, OverlapBoxFindsCollidersInOrderAndFiltersByMask) {
    // The second argument is half extents: 3.2 about x = 3 spans -0.2 to 6.2, which reaches into
    // both A and C. Given as a full size it would span only 1.4 to 4.6 and find B alone.
    EXPECT_EQ(names(Physics::overlapBox(Vec3(3.0f, 0.0f, 0.0f), Vec3(3.2f, 0.1f, 0.1f))),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(names(Physics::overlapBox(Vec3(3.0f, 0.0f, 0.0f), Vec3(3.2f, 0.1f, 0.1f),
                                        LayerMask::of({"Environment", "Enemy"}))),
              (std::vector<std::string>{"B", "C"}));
    // Spans x from 1 to 2, leaving half a metre free to A's face at 0.5 and to B's at 2.5.
    EXPECT_TRUE(Physics::overlapBox(Vec3(1.5f, 0.0f, 0.0f), Vec3(0.5f)).empty()) << "between A and B";
    EXPECT_TRUE(Physics::overlapBox(Vec3(0.0f), Vec3(1.0f), LayerMask::of({"Player"})).empty());
}

TEST_F(Query, OverlapSphereFindsTriggersAndMisses) {
    // The sphere touches none of B's faces, so this holds only if boxes are tested as solid
    // volumes, not as surfaces.
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(3.0f, 0.0f, 0.0f), 0.1f)), (std::vector<std::string>{"B"}))
        << "a sphere inside a trigger box";
    // A radius of 1.1 about x = 1.5 spans 0.4 to 2.6, overlapping A and B by 0.1 each. The radius
    // of 0.9 further down spans 0.6 to 2.4 and misses both by as much.
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(1.5f, 0.0f, 0.0f), 1.1f)),
              (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(1.5f, 0.0f, 0.0f), 1.1f, LayerMask::of({"Default"}))),
              (std::vector<std::string>{"A"}));
    EXPECT_TRUE(Physics::overlapSphere(Vec3(1.5f, 0.0f, 0.0f), 0.9f).empty());
}

TEST_F(Query, CheckCapsuleAlongAnyAxis) {
    // The two points are the centres of the end caps, so the radius reaches beyond them: 0.6 - 0.2
    // = 0.4 is under A's top at 0.5, while the next case ends at 1.0 - 0.2 = 0.8.
    EXPECT_TRUE(Physics::checkCapsule(Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f, 0.6f, 0.0f), 0.2f))
        << "reaches down into A";
    EXPECT_FALSE(Physics::checkCapsule(Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 0.2f))
        << "stops above A";
    // Lying along x, the caps reach from 0.4 to 2.6 and so into B; with a radius of 0.4 they reach
    // only from 0.6 to 2.4, between the boxes.
    EXPECT_TRUE(Physics::checkCapsule(Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), 0.6f,
                                      LayerMask::of({"Enemy"})));
    EXPECT_FALSE(Physics::checkCapsule(Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), 0.4f));
    EXPECT_FALSE(Physics::checkCapsule(Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f, 0.6f, 0.0f), 0.2f,
                                       LayerMask::of({"Enemy"})));
    // With both ends at one point the capsule has no axis to take a direction from; it must act as
    // a sphere, here inside C.
    EXPECT_TRUE(Physics::checkCapsule(Vec3(6.0f, 0.0f, 0.0f), Vec3(6.0f, 0.0f, 0.0f), 0.1f))
        << "a point capsule";
}

TEST_F(Query, QueryShapesTouchingAtAFaceCountAndOnesJustApartDoNot) {
    // A spans x in [-0.5, 0.5]; B in [2.5, 3.5].
    struct Case {
        const char* what;
        bool hits;
        bool touching;
    };
    for (const Case& k : {Case{"touch", true, true}, Case{"gap", false, false}}) {
        // One centimetre is enough to turn each hit into a miss, which limits how much margin the
        // queries may add to the shapes.
        const float gap = k.touching ? 0.0f : 0.01f;
        SCOPED_TRACE(k.what);
        // The box's left face is at 1.0 - 0.5 = 0.5, exactly on A's right face. The sphere below
        // meets that same face at a single point.
        EXPECT_EQ(!Physics::overlapBox(Vec3(1.0f + gap, 0.0f, 0.0f), Vec3(0.5f, 0.2f, 0.2f)).empty(), k.hits);
        EXPECT_EQ(!Physics::overlapSphere(Vec3(1.0f + gap, 0.0f, 0.0f), 0.5f).empty(), k.hits);
        // The lower cap ends at 1.0 - 0.5 = 0.5, level with A's top.
        EXPECT_EQ(Physics::checkCapsule(Vec3(0.0f, 1.0f + gap, 0.0f), Vec3(0.0f, 2.0f, 0.0f), 0.5f), k.hits);
        // The cap nearer B ends at 2.0 + 0.5 = 2.5, on B's face. The other ends at 1.5 - 0.5 =
        // 1.0, well clear of A, so only B can give the hit.
        EXPECT_EQ(Physics::checkCapsule(Vec3(2.0f - gap, 0.0f, 0.0f), Vec3(1.5f, 0.0f, 0.0f), 0.5f), k.hits)
            << "reaches the trigger B";
    }
}

TEST_F(Query, QueriesSeeCollidersAddedMovedOrRelayeredSinceTheLastStep) {
    // This is the only step in the test. Everything after it happens between steps, so each query
    // has to pick up the change before it by itself.
    world.step(1);
    auto& d = box("D", Vec3(0.0f, 10.0f, 0.0f), Vec3(1.0f));
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0.0f, 10.0f, 0.0f), 0.1f)), (std::vector<std::string>{"D"}));
    d.transform().setPosition(Vec3(0.0f, 20.0f, 0.0f));
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0.0f, 10.0f, 0.0f), 0.1f).empty());
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0.0f, 20.0f, 0.0f), 0.1f)), (std::vector<std::string>{"D"}));
    d.setSize(Vec3(0.1f));
    // D now reaches only 0.05 from its centre, up to y = 20.05, and the probe starts at 20.2. At
    // the old size D reached 20.5 and would have been found.
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0.0f, 20.3f, 0.0f), 0.1f).empty()) << "resized";
    d.entity().setLayer(engine::Layers::byName("Player"));
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0.0f, 20.0f, 0.0f), 0.1f, LayerMask::of({"Player"}))),
              (std::vector<std::string>{"D"}));
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0.0f, 20.0f, 0.0f), 0.1f, LayerMask::of({"Default"})).empty());
}

TEST_F(Query, MaskedQueriesFindCollidersWhetherTheyMoveOrRest) {
    // Queries walk only the broadphase trees that hold their layers; objects pass between the moving
    // and the resting tree as they move and stop.
    auto& floor = box("Floor", Vec3(0.0f, -0.5f, 30.0f), Vec3(4.0f, 1.0f, 4.0f), "Environment");
    engine::RigidBody& body = unit("Unit", Vec3(0.0f, 5.0f, 30.0f));
    body.setUseGravity(false);
    // Names what a ray from y = 10 down to y = -10 meets first, or "nothing", so that a failed
    // check prints the wrong collider's name.
    const auto hitDown = [&](float x, float z, const LayerMask& mask) {
        const auto hit = Physics::raycast(Vec3(x, 10.0f, z), Vec3(0.0f, -1.0f, 0.0f), 20.0f, mask);
        return hit ? hit->collider->entity().name() : std::string("nothing");
    };
    // Runs the same probes in each state of rest and motion. The floor is probed at x = 1.5,
    // within its half width of 2 but clear of the unit, which drifts only about 0.1 m from x = 0.
    const auto check = [&](const char* when, const char* bodyLayer) {
        const LayerMask ground = LayerMask::of({"Environment"});
        const float x = body.transform().position().x;
        const float z = body.transform().position().z;
        EXPECT_EQ(hitDown(1.5f, floor.transform().position().z, ground), "Floor") << when;
        EXPECT_EQ(hitDown(x, z, LayerMask::of({bodyLayer})), "Unit") << when;
        // With both layers in the mask the unit's top at y = 7 must win over the floor's at 0,
        // even if the two are held in different trees.
        EXPECT_EQ(hitDown(x, z, ground | LayerMask::of({bodyLayer})), "Unit") << when;
        // The lower cap reaches 0.1 - 0.2 = -0.1, just under the floor's top at 0.
        EXPECT_TRUE(Physics::checkCapsule(Vec3(1.5f, 0.5f, floor.transform().position().z),
                                          Vec3(1.5f, 0.1f, floor.transform().position().z), 0.2f, ground))
            << when;
        EXPECT_EQ(names(Physics::overlapSphere(Vec3(x, 6.0f, z), 0.2f, LayerMask::of({bodyLayer}))),
                  (std::vector<std::string>{"Unit"}))
            << when;
    };
    body.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    world.step(5);
    check("the floor resting, the unit moving", "Enemy");
    body.setVelocity(Vec3(0.0f));
    world.step(5);
    check("both resting", "Enemy");
    // No step runs between this move and the check. The probes read the floor's z from its
    // transform, so they look for it at the new place.
    floor.transform().setPosition(Vec3(0.0f, -0.5f, 31.0f));
    check("the floor moved since the step", "Enemy");
    body.entity().setLayer(engine::Layers::byName("Player"));
    check("the unit relayered since the step", "Player");
    world.step(5);
    check("both resting again", "Player");
}

TEST_F(Query, DisabledAndInactiveCollidersLeaveAtOnceDestroyedOnesStayForTheFrame) {
    // Disabling and deactivating take effect without a step, and undoing them brings the collider
    // back just as quickly.
    a->setEnabled(false);
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0.0f), 0.1f).empty());
    a->setEnabled(true);
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0.0f), 0.1f)), (std::vector<std::string>{"A"}));
    a->entity().setActive(false);
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0.0f), 0.1f).empty());
    a->entity().setActive(true);
    // Destruction is deferred: the entity is only marked here, so its collider is still found
    // until the next frame has run.
    world.scene().destroy(a->entity());
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0.0f), 0.1f)), (std::vector<std::string>{"A"}));
    world.step(1);
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0.0f), 0.1f).empty());
}

TEST_F(Query, BodiesAreFoundWhereTheStepLeftThem) {
    box("Floor", Vec3(0.0f, -10.5f, 0.0f), Vec3(20.0f, 1.0f, 20.0f));
    engine::RigidBody& body = unit("Unit", Vec3(10.0f, 0.0f, 0.0f));
    body.setUseGravity(false);
    // At 50 m/s one 0.02 s step moves the unit 1 m. That is twice its radius, so the old and the
    // new place can be told apart.
    body.setVelocity(Vec3(0.0f, 0.0f, 50.0f));
    world.step(1);
    EXPECT_TRUE(Physics::overlapSphere(Vec3(10.0f, 1.0f, 0.0f), 0.1f).empty());
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(10.0f, 1.0f, 1.0f), 0.1f)),
              (std::vector<std::string>{"Unit"}));

    // A hit box meets box bodies too (a crate that can be knocked about).
    engine::Entity& crate = world.entity("Crate");
    crate.transform().setPosition(Vec3(-10.0f, 0.0f, 0.0f));
    crate.add<engine::RigidBody>().setUseGravity(false);
    // The size is left at its default. The probe spans x from -10.8 to -10.4, so the crate must
    // reach at least 0.4 m from its centre to be found.
    crate.add<engine::BoxCollider>();
    world.step(1);
    EXPECT_EQ(names(Physics::overlapBox(Vec3(-10.6f, 0.0f, 0.0f), Vec3(0.2f))),
              (std::vector<std::string>{"Crate"}));
}

}  // namespace
}  // namespace physics_test
