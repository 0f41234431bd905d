// The layer collision matrix of the project settings: ignored pairs pass through each other, bad
// entries are named, and a layer change at run time applies at once.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST(LayerMatrix, IgnoredLayersPassThroughAndBadEntriesAreNamed) {
    testing_support::TempAssets assets;
    assets.write("ProjectSettings.json",
                 R"({"layers": ["Default", "", "", "", "", "", "", "", "Player", "Enemy"],
        "physics": {"ignoreCollisions": [["Enemy", "Default"], ["Enemy", "Nowhere"], "bad"]}})");
    testing_support::TestWorld local(
        {.assetsRoot = assets.root(), .frameSeconds = 0.02, .standardServices = true});
    EXPECT_TRUE(local.log().contains("/physics/ignoreCollisions/1/1: unknown layer \"Nowhere\""));
    EXPECT_TRUE(local.log().contains("/physics/ignoreCollisions/2: expected a pair"));
    auto floor = [&](const char* name) {
        auto& e = local.entity(name);
        e.transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
        e.add<engine::BoxCollider>().setSize(Vec3(10.0f, 1.0f, 10.0f));
    };
    floor("Floor");
    auto drop = [&](const char* name, const char* layer, float x) -> engine::Entity& {
        auto& e = local.entity(name);
        e.setLayer(engine::Layers::byName(layer));
        e.transform().setPosition(Vec3(x, 1.0f, 0.0f));
        e.add<engine::RigidBody>();
        e.add<engine::SphereCollider>().setRadius(0.5f);
        return e;
    };
    engine::Entity& player = drop("P", "Player", -2.0f);
    engine::Entity& enemy = drop("E", "Enemy", 2.0f);
    local.step(60);
    EXPECT_NEAR(player.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(enemy.transform().position().y, -2.0f);
}

// A dying enemy moves to "Default": a matrix that parts it from the ground must part it at once, even
// while it rests there, and a trigger it sits in must see it leave and come back.
TEST(LayerMatrix, LayerChangeAtRunTimeAppliesToContactsAndTriggers) {
    testing_support::TempAssets assets;
    assets.write("ProjectSettings.json",
                 R"({"layers": ["Default", "", "", "", "", "", "", "", "Player", "Enemy", "Environment"],
        "physics": {"ignoreCollisions": [["Default", "Environment"]]}})");
    testing_support::TestWorld local(
        {.assetsRoot = assets.root(), .frameSeconds = 0.02, .standardServices = true});
    auto& ground = local.entity("Ground");
    ground.setLayer(engine::Layers::byName("Environment"));
    ground.transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
    ground.add<engine::BoxCollider>().setSize(Vec3(10.0f, 1.0f, 10.0f));
    auto& zone = local.entity("Zone");
    zone.setLayer(engine::Layers::byName("Environment"));
    zone.transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
    auto& zoneBox = zone.add<engine::BoxCollider>();
    zoneBox.setSize(Vec3(4.0f));
    zoneBox.setTrigger(true);
    auto& zoneLog = zone.add<TriggerLog>();
    auto& enemy = local.entity("Enemy");
    enemy.setLayer(engine::Layers::byName("Enemy"));
    enemy.transform().setPosition(Vec3(0.0f, 0.6f, 0.0f));
    enemy.add<engine::RigidBody>();
    enemy.add<engine::SphereCollider>().setRadius(0.5f);
    local.step(30);
    ASSERT_NEAR(enemy.transform().position().y, 0.5f, 0.05f);
    ASSERT_EQ(zoneLog.entered, std::vector<std::string>{"Enemy"});

    enemy.setLayer(engine::Layers::byName("Default"));
    local.step(1);
    enemy.setLayer(engine::Layers::byName("Enemy"));
    local.step(1);
    EXPECT_EQ(zoneLog.entered, (std::vector<std::string>{"Enemy", "Enemy"})) << "left and entered again";

    enemy.setLayer(engine::Layers::byName("Default"));
    local.step(30);
    EXPECT_LT(enemy.transform().position().y, -1.0f) << "no longer held up by the ground";
}

}  // namespace
}  // namespace physics_test
