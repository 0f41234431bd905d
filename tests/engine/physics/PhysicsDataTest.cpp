// Physics components loaded from scene data: bodies, colliders and triggers as a level file gives them.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;

// The scene goes through a real file: the JSON is written under a temporary assets root, the world
// is built on that root, and loading "Level" reads it back. The file must therefore exist before
// the load.
TEST(PhysicsData, ComponentsLoadFromAScene) {
    testing_support::TempAssets assets;
    assets.write("scenes/Level.json", R"({"entities": [
        {"name": "Floor", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [10, 1, 10], "friction": 0.5}]},
        {"name": "Unit", "position": [0, 2, 0], "components": [
          {"type": "RigidBody", "freezeRotation": true, "mass": 70, "drag": 0},
          {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8, "friction": 0}]},
        {"name": "Gate", "position": [3, 0, 0],
         "components": [{"type": "SphereCollider", "radius": 0.75, "isTrigger": true, "enabled": false}]}
    ]})");
    testing_support::TestWorld world(
        {.assetsRoot = assets.root(), .frameSeconds = 0.02, .standardServices = true});
    ASSERT_TRUE(world.engine().loadSceneNow("Level"));
    // At 0.02 s a frame this is 2 s, while a 2 m fall takes about 0.64 s, so the unit has landed.
    // The capsule's centre at 0.9 less half its height puts its foot at the entity origin, which
    // rests on the floor's top at y = 0.
    world.step(100);
    engine::Entity* unit = world.scene().findByName("Unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->transform().position().y, 0.0f, 0.03f);
    auto* body = unit->get<engine::RigidBody>();
    EXPECT_FLOAT_EQ(body->mass(), 70.0f);
    EXPECT_TRUE(body->freezeRotation());
    auto* capsule = unit->get<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->bounds().extents.y, 0.9f);
    EXPECT_EQ(capsule->attachedRigidBody(), body);
    auto* gate = world.scene().findByName("Gate")->get<engine::SphereCollider>();
    EXPECT_TRUE(gate->isTrigger());
    EXPECT_FALSE(gate->inWorld());
    // The probe lies inside the gate's 0.75 m sphere and clears the floor by 0.4 m, so only the
    // disabled flag can empty the result. Enabling must bring the gate back without a step.
    EXPECT_TRUE(Physics::overlapSphere(Vec3(3.0f, 0.5f, 0.0f), 0.1f).empty());
    gate->setEnabled(true);
    EXPECT_EQ(Physics::overlapSphere(Vec3(3.0f, 0.5f, 0.0f), 0.1f), std::vector<engine::Collider*>{gate});
}

}  // namespace
}  // namespace physics_test
