// A body made of several colliders: queries, rays and triggers name the collider actually touched.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;

class CompoundBody : public PhysicsTest {
protected:
    void SetUp() override {
        engine::Entity& e = world.entity("Cart");
        e.transform().setPosition(Vec3(0.0f, 5.0f, 0.0f));
        e.add<engine::RigidBody>().setUseGravity(false);
        left = &e.add<engine::BoxCollider>();
        left->setCenter(Vec3(-2.0f, 0.0f, 0.0f));
        right = &e.add<engine::BoxCollider>();
        right->setCenter(Vec3(2.0f, 0.0f, 0.0f));
    }
    engine::BoxCollider* left = nullptr;
    engine::BoxCollider* right = nullptr;
};

TEST_F(CompoundBody, QueriesAndRaysNameTheChildTouched) {
    world.step(1);
    EXPECT_EQ(Physics::overlapSphere(Vec3(2.0f, 5.0f, 0.0f), 0.1f), std::vector<engine::Collider*>{right});
    EXPECT_EQ(Physics::overlapSphere(Vec3(-2.0f, 5.0f, 0.0f), 0.1f), std::vector<engine::Collider*>{left});
    EXPECT_EQ(Physics::overlapBox(Vec3(0.0f, 5.0f, 0.0f), Vec3(3.0f, 0.1f, 0.1f)),
              (std::vector<engine::Collider*>{left, right}));
    auto hit = Physics::raycast(Vec3(2.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, right);
    EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
}

TEST_F(CompoundBody, TriggerNamesTheChildThatEntered) {
    auto& zone = box("Zone", Vec3(2.0f, 5.0f, 0.0f), Vec3(0.5f));
    zone.setTrigger(true);
    struct Recorder : engine::Behaviour {
        void onTriggerEnter(engine::Collider& other) override { seen.push_back(&other); }
        std::vector<engine::Collider*> seen;
    };
    auto& recorder = zone.entity().add<Recorder>();
    world.step(1);
    EXPECT_EQ(recorder.seen, std::vector<engine::Collider*>{right});
}

TEST_F(CompoundBody, DisablingOneChildReshapesTheBody) {
    right->setEnabled(false);
    EXPECT_TRUE(Physics::overlapSphere(Vec3(2.0f, 5.0f, 0.0f), 0.1f).empty());
    EXPECT_EQ(Physics::overlapSphere(Vec3(-2.0f, 5.0f, 0.0f), 0.1f), std::vector<engine::Collider*>{left});
    left->entity().get<engine::RigidBody>()->setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    world.step(1);
    EXPECT_NEAR(left->entity().transform().position().x, 0.02f, 1e-5f)
        << "the entity moves, not the child's centre";
}

// A collider on a unit's child (a weapon in the hand) rides with the unit and never pushes it or
// reports it, though it meets everything else.
TEST_F(CompoundBody, AColliderOnAChildNeverMeetsItsOwnUnit) {
    box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(100.0f, 1.0f, 100.0f));
    engine::RigidBody& body = unit("Unit", Vec3(0.0f));
    engine::Entity& hand = world.entity("Hand", &body.entity());
    hand.transform().setLocalPosition(Vec3(0.3f, 1.0f, 0.0f));
    auto& blade = hand.add<engine::BoxCollider>();
    blade.setSize(Vec3(0.3f));
    auto& sheath = hand.add<engine::SphereCollider>();
    sheath.setRadius(0.5f);
    sheath.setTrigger(true);
    auto& log = hand.add<TriggerLog>();
    world.step(50);
    EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(body.transform().position()), Vec3(1e-3f))));
    EXPECT_TRUE(log.entered.empty());
    unit("Other", Vec3(0.8f, 0.0f, 0.0f)).setKinematic(true);
    world.step(1);
    EXPECT_EQ(log.entered, std::vector<std::string>{"Other"});
}

// Who owns a collider is worked out once, when it enters the world or its line of parents changes: hung
// under the unit it stops meeting it, taken off again it meets it anew, also through a grandparent.
TEST_F(CompoundBody, ReparentingChangesWhichUnitAColliderBelongsTo) {
    engine::RigidBody& body = unit("Unit", Vec3(0.0f));
    body.setKinematic(true);
    engine::Entity& grip = world.entity("Grip");
    engine::Entity& blade = world.entity("Blade", &grip);
    blade.transform().setPosition(Vec3(0.3f, 1.0f, 0.0f));
    auto& edge = blade.add<engine::SphereCollider>();
    edge.setRadius(0.5f);
    edge.setTrigger(true);
    auto& log = blade.add<TriggerLog>();
    world.step(1);
    EXPECT_EQ(log.entered, std::vector<std::string>{"Unit"});
    grip.transform().setParent(&body.transform());
    world.step(3);
    grip.transform().setParent(nullptr);
    world.step(1);
    EXPECT_EQ(log.entered, (std::vector<std::string>{"Unit", "Unit"}))
        << "parted while held, met again after";
}

}  // namespace
}  // namespace physics_test
