// The game's own ways of driving physics, end to end: a thrown knife made a trigger when it starts, a
// unit walked through the velocity mailbox and knocked into the air, and a body spawned mid-frame.
#include <utility>

#include "PhysicsFixture.h"
#include "engine/Scene.h"

namespace physics_test {
namespace {

using Names = std::vector<std::string>;
using engine::LayerMask;
using engine::Physics;

// A knife: launched along x when it starts, then a trigger that hurts what is tagged "Enemy".
struct Knife : engine::Behaviour {
    bool destroyOnHit = false;
    // Points to the test's own list. It must be set before the first hit, and the list must live
    // as long as the knife can still hit something.
    Names* hits = nullptr;
    // The collider is added solid and becomes a trigger only here, so the switch is made on a
    // collider that already belongs to a body.
    void onStart() override {
        entity().get<engine::RigidBody>()->setVelocity(Vec3(-10.0f, 0.0f, 0.0f));
        entity().get<engine::Collider>()->setTrigger(true);
    }
    void onTriggerEnter(engine::Collider& other) override {
        // The floor and walls do not carry this tag, so passing through them records nothing.
        if (!other.entity().compareTag("Enemy")) return;
        hits->push_back(other.entity().name());
        // Destroys the knife from inside its own callback, after the hit has been recorded.
        if (destroyOnHit) entity().scene().destroy(entity());
    }
};

class GameUse : public PhysicsTest {
protected:
    void SetUp() override {
        box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(100.0f, 1.0f, 100.0f), "Environment");
    }

    engine::Entity& knife(Names& hits, bool destroyOnHit) {
        auto& e = world.entity("Knife");
        e.setLayer(engine::Layers::byName("PlayerProjectile"));
        e.transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
        // Without gravity the knife keeps its height of 1, which the flight test checks.
        e.add<engine::RigidBody>().setUseGravity(false);
        e.add<engine::BoxCollider>().setSize(Vec3(0.3f, 0.1f, 0.1f));
        auto& k = e.add<Knife>();
        k.hits = &hits;
        k.destroyOnHit = destroyOnHit;
        return e;
    }

    void enemy(const std::string& name, float x) { unit(name, Vec3(x, 0.0f, 0.0f)).entity().setTag("Enemy"); }
};

TEST_F(GameUse, AKnifeFliesThroughWallsAndHitsEachEnemyItPasses) {
    box("Wall", Vec3(-2.0f, 1.0f, 0.0f), Vec3(0.5f, 2.0f, 4.0f), "Environment");
    enemy("A", -5.0f);
    enemy("B", -8.0f);
    Names hits;
    engine::Entity& e = knife(hits, false);
    world.step(100);
    EXPECT_EQ(hits, (Names{"A", "B"}));
    EXPECT_NEAR(e.transform().position().x, -20.0f, 0.05f) << "10 m/s for 2 s, unslowed";
    EXPECT_NEAR(e.transform().position().y, 1.0f, 1e-4f);
}

TEST_F(GameUse, AKnifeThatBreaksOnHitStopsAtTheFirstEnemy) {
    enemy("A", -5.0f);
    enemy("B", -8.0f);
    Names hits;
    knife(hits, true);
    world.step(100);
    EXPECT_EQ(hits, Names{"A"});
    EXPECT_EQ(world.scene().findByName("Knife"), nullptr);
}

// The movement mailbox: each fixed step writes (vx, v.y + g.y × Δt, 0) before the physics step.
TEST_F(GameUse, AWalkingUnitKeepsItsSpeedOnTheGroundAndAKnockdownLandsAgain) {
    struct Walker : engine::Behaviour {
        bool walking = true;
        void onFixedStep() override {
            if (!walking) return;
            auto* rb = entity().get<engine::RigidBody>();
            const Vec3 v = rb->velocity();
            // x is set anew at each fixed step, so contact with the floor cannot slow the walk for
            // good. 0.02 has to match the length of the fixed step.
            rb->setVelocity(Vec3(-3.0f, v.y + Physics::gravity().y * 0.02f, 0.0f));
        }
    };
    engine::RigidBody& body = unit("Player", Vec3(0.0f), "Player");
    // Lets the unit settle on the floor before the walker starts to drive it.
    world.step(5);
    auto& walker = body.entity().add<Walker>();
    world.step(50);
    const LayerMask ground = LayerMask::of({"Environment"});
    // The ray starts 1 above the unit's position and is 1.1 long, so it finds ground up to 0.1
    // below the feet. The mask keeps it from hitting the unit's own collider.
    auto grounded = [&] {
        const Vec3 p = body.transform().position();
        return Physics::raycast(p + Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 1.1f, ground)
            .has_value();
    };
    // 50 steps of 0.02 s at 3 m/s make 3 m along -x.
    EXPECT_NEAR(body.transform().position().x, -3.0f, 0.01f);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 0.01f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.01f);
    EXPECT_TRUE(grounded());

    // Must come before the knock, or the next fixed step would set x back to -3.
    walker.walking = false;
    body.setVelocity(Vec3(4.0f, 5.0f, 0.0f));
    int rising = 0;
    while (body.velocity().y >= 0.0f && rising < 100) {
        world.step(1);
        ++rising;
    }
    // With gravity at 9.81, 5 / 9.81 is about 0.51 s, or 25.5 steps of 0.02 s, so the 26th step
    // turns the speed negative.
    EXPECT_NEAR(rising, 26, 1) << "5 m/s against gravity";
    EXPECT_FALSE(grounded());
    int falling = 0;
    while (!grounded() && falling < 100) {
        world.step(1);
        ++falling;
    }
    EXPECT_LT(falling, 30);
    // The loop ends as soon as the ray reaches the floor, which can be 0.1 before landing, hence
    // the wider tolerance.
    EXPECT_NEAR(body.transform().position().y, 0.0f, 0.15f);
}

TEST_F(GameUse, ABodySpawnedInAnUpdateEntersATriggerAtTheNextStep) {
    auto& zone = box("Zone", Vec3(5.0f, 1.0f, 0.0f), Vec3(2.0f));
    zone.setTrigger(true);
    auto& log = zone.entity().add<TriggerLog>();
    struct Spawner : engine::Behaviour {
        bool done = false;
        void onUpdate() override {
            // exchange returns the old value and sets the flag, so only the first update spawns an
            // item.
            if (std::exchange(done, true)) return;
            auto& e = entity().scene().createEntity("Item");
            e.transform().setPosition(Vec3(5.0f, 1.0f, 0.0f));
            e.add<engine::RigidBody>().setUseGravity(false);
            e.add<engine::SphereCollider>().setRadius(0.2f);
        }
    };
    world.entity("Crate").add<Spawner>();
    world.step(1);
    // The first step creates the item but must not report it yet; the entry belongs to the next
    // physics step.
    EXPECT_TRUE(log.entered.empty());
    world.step(1);
    EXPECT_EQ(log.entered, Names{"Item"});
}

}  // namespace
}  // namespace physics_test
