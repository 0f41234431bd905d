// Trigger enter: once per entry on both sides, re-entry, run-time flag changes, and destruction.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Names = std::vector<std::string>;

// A trigger zone at x = 5 and a unit that flies through it along x.
class Trigger : public PhysicsTest {
protected:
    void SetUp() override {
        zone = &box("Zone", Vec3(5.0f, 0.0f, 0.0f), Vec3(2.0f, 4.0f, 4.0f));
        zone->setTrigger(true);
        zoneLog = &zone->entity().add<TriggerLog>();
        runner = &unit("Runner", Vec3(0.0f, -1.0f, 0.0f));
        runner->setUseGravity(false);
        runnerLog = &runner->entity().add<TriggerLog>();
    }
    engine::BoxCollider* zone = nullptr;
    TriggerLog* zoneLog = nullptr;
    engine::RigidBody* runner = nullptr;
    TriggerLog* runnerLog = nullptr;
};

TEST_F(Trigger, EnterReachesBothSidesOncePerEntryAndAgainAfterLeaving) {
    runner->setVelocity(Vec3(10.0f, 0.0f, 0.0f));
    world.step(50);  // 10 m: through the zone and out
    EXPECT_EQ(zoneLog->entered, Names{"Runner"});
    EXPECT_EQ(runnerLog->entered, Names{"Zone"});
    runner->setVelocity(Vec3(-10.0f, 0.0f, 0.0f));
    world.step(50);
    EXPECT_EQ(zoneLog->entered, (Names{"Runner", "Runner"}));
    EXPECT_EQ(runnerLog->entered, (Names{"Zone", "Zone"}));
}

TEST_F(Trigger, StayingInsideRaisesNothingMore) {
    runner->transform().setPosition(Vec3(5.0f, -1.0f, 0.0f));
    world.step(1);
    EXPECT_EQ(zoneLog->entered, Names{"Runner"});
    world.step(20);
    EXPECT_EQ(zoneLog->entered, Names{"Runner"});
}

TEST_F(Trigger, EnablingOrMakingATriggerOverAnExistingOverlapEntersAtTheNextStep) {
    zone->setEnabled(false);
    runner->transform().setPosition(Vec3(5.0f, -1.0f, 0.0f));
    world.step(3);
    EXPECT_TRUE(zoneLog->entered.empty());
    zone->setEnabled(true);
    world.step(1);
    EXPECT_EQ(zoneLog->entered, Names{"Runner"});

    // Solid, the zone pushes the unit, so hold the unit kinematic while it changes.
    runner->setKinematic(true);
    zone->setTrigger(false);
    world.step(2);
    EXPECT_EQ(zoneLog->entered, Names{"Runner"});
    zone->setTrigger(true);
    world.step(1);
    EXPECT_EQ(zoneLog->entered, (Names{"Runner", "Runner"})) << "kinematic bodies meet triggers too";
}

TEST_F(Trigger, TwoStaticCollidersRaiseNothing) {
    box("Crate", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f)).entity().add<TriggerLog>();
    world.step(5);
    EXPECT_TRUE(zoneLog->entered.empty());
}

TEST_F(Trigger, SolidPairsRaiseNothing) {
    zone->setTrigger(false);
    runner->setVelocity(Vec3(10.0f, 0.0f, 0.0f));
    world.step(20);
    EXPECT_TRUE(zoneLog->entered.empty());
    EXPECT_LT(runner->transform().position().x, 4.0f + 0.01f) << "stopped by the solid box";
}

TEST_F(Trigger, ATriggerBesideASolidColliderOnABodyReportsForItself) {
    // A pickup: a solid box that lands, with a larger trigger sphere around it.
    auto& pickup = world.entity("Pickup");
    pickup.transform().setPosition(Vec3(5.0f, 3.0f, 0.0f));
    pickup.add<engine::RigidBody>().setUseGravity(false);
    pickup.add<engine::BoxCollider>().setSize(Vec3(0.2f));
    auto& reach = pickup.add<engine::SphereCollider>();
    reach.setRadius(1.5f);
    reach.setTrigger(true);
    auto& pickupLog = pickup.add<TriggerLog>();
    world.step(1);
    EXPECT_EQ(pickupLog.entered, Names{"Zone"}) << "its trigger sphere reaches into the zone";
    EXPECT_EQ(zoneLog->entered, Names{"Pickup"});
    EXPECT_EQ(reach.attachedRigidBody(), pickup.get<engine::RigidBody>());
}

TEST_F(Trigger, NothingAfterDestruction) {
    // A kill volume: destroys whatever enters it.
    struct KillBox : engine::Behaviour {
        void onTriggerEnter(engine::Collider& other) override {
            other.entity().scene().destroy(other.entity());
        }
    };
    Names journal;
    zoneLog->journal = &journal;
    runnerLog->journal = &journal;
    zone->entity().add<KillBox>();
    runner->setVelocity(Vec3(10.0f, 0.0f, 0.0f));
    world.step(50);
    // The zone was made first, so its behaviours hear first; the kill stops the runner's own callback.
    EXPECT_EQ(journal, Names{"Zone<Runner"});
    EXPECT_EQ(world.scene().findByName("Runner"), nullptr);

    // A marked entity keeps its colliders for queries until the end of the frame but raises no triggers.
    auto& second = unit("Second", Vec3(5.0f, -1.0f, 0.0f));
    second.setUseGravity(false);
    second.entity().add<TriggerLog>().journal = &journal;
    world.scene().destroy(second.entity());
    EXPECT_EQ(
        names(engine::Physics::overlapSphere(Vec3(5.0f, 0.5f, 0.0f), 0.1f, engine::LayerMask::of({"Enemy"}))),
        Names{"Second"});
    world.step(2);
    EXPECT_EQ(journal, Names{"Zone<Runner"});
}

}  // namespace
}  // namespace physics_test
