// Projectiles: launch along x by direction, trigger volume, spawn effect, and damage handed to enemies
// only (or, for an enemy's, to players only), once per entry, with or without removal.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/IDamagable.h"
#include "game/level/Projectile.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

/// A damageable target that records the records it was handed.
class Target : public engine::Behaviour, public IDamagable {
public:
    void Hit(const DamageObjectPtr& d) override { hits.push_back(d); }
    std::vector<DamageObjectPtr> hits;
};

struct ProjectileFlightTest : ::testing::Test {
    TestWorld world{TestWorldOptions{.frameSeconds = 0.02, .standardServices = true}};

    // Launch happens in a later step, not inside add. Callers can therefore still set speed,
    // effect, damage or position on the returned component before they first step the world.
    Projectile& projectile(DIRECTION direction, bool destroyOnHit = false) {
        engine::Entity& e = world.entity("Knife");
        auto& body = e.add<engine::RigidBody>();
        // The targets stand at height 0, so a falling projectile would drop away from them before
        // reaching the farther ones.
        body.setUseGravity(false);
        e.add<engine::SphereCollider>();
        auto& p = e.add<Projectile>();
        p.direction = direction;
        p.destroyOnHit = destroyOnHit;
        return p;
    }
    // The tag decides whether a hit counts. The components are the same for enemies and players,
    // so a target left unhit was passed over because of its tag.
    Target& target(const std::string& name, float x, const char* tag) {
        engine::Entity& e = world.entity(name);
        e.setTag(tag);
        e.transform().setPosition(engine::Vec3(x, 0.0f, 0.0f));
        e.add<engine::BoxCollider>();
        return e.add<Target>();
    }
};

TEST_F(ProjectileFlightTest, LaunchesAlongXAsATriggerWithItsEffect) {
    Projectile& left = projectile(DIRECTION::Left);
    left.speed = 6.0f;
    left.EffectOnSpawn = engine::Template::fromText(R"({"name": "Flash"})", "Resources/Flash.json");
    left.transform().setPosition(engine::Vec3(1.0f, 2.0f, 0.0f));
    // Speed is left at its default here, which is where the 10 in the second velocity check comes
    // from. Left launches towards +x and Right towards -x.
    Projectile& right = projectile(DIRECTION::Right);
    world.step();
    EXPECT_EQ(left.entity().get<engine::RigidBody>()->velocity(), engine::Vec3(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(right.entity().get<engine::RigidBody>()->velocity(), engine::Vec3(-10.0f, 0.0f, 0.0f));
    EXPECT_TRUE(left.entity().get<engine::SphereCollider>()->isTrigger());
    engine::Entity* flash = world.scene().findByName("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->transform().position(), engine::Vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(ProjectileFlightTest, DamagesEveryEnemyItPassesAndNothingElse) {
    Projectile& p = projectile(DIRECTION::Left);
    auto record = std::make_shared<DamageObject>(7, nullptr);
    p.SetDamage(record);
    Target& first = target("Enemy1", 2.0f, "Enemy");
    Target& second = target("Enemy2", 4.0f, "Enemy");
    Target& player = target("Player", 1.0f, "Player");
    // At the default speed of 10, one second carries the projectile about 10 m, well past the
    // boxes at 1, 2 and 4 m.
    world.advance(1.0);
    ASSERT_EQ(first.hits.size(), 1u);
    // Comparing the shared pointers checks identity, so an equal copy of the record would fail.
    EXPECT_EQ(first.hits[0], record) << "the record is handed on, not copied";
    EXPECT_EQ(second.hits.size(), 1u);
    EXPECT_TRUE(player.hits.empty());
    EXPECT_FALSE(p.entity().markedForDestroy());
}

TEST_F(ProjectileFlightTest, AnEnemysKnifeHitsThePlayerAndPassesTheEnemies) {
    Projectile& p = projectile(DIRECTION::Left);
    p.targetTag = "Player";
    // The enemy stands nearer than the player, so the projectile has to cross it first and still
    // arrive.
    Target& enemy = target("Enemy1", 2.0f, "Enemy");
    Target& player = target("Player", 4.0f, "Player");
    world.advance(1.0);
    EXPECT_TRUE(enemy.hits.empty());
    EXPECT_EQ(player.hits.size(), 1u);
}

TEST_F(ProjectileFlightTest, DestroyOnHitStopsAtTheFirstEnemy) {
    Projectile& p = projectile(DIRECTION::Right, true);
    // The reference is taken before the flight because p dangles once the entity is removed. It
    // tests false when its entity is gone.
    engine::Ref<engine::Entity> self(&p.entity());
    // Right flies towards -x, so both targets have negative positions and Enemy1 is met first.
    Target& first = target("Enemy1", -2.0f, "Enemy");
    Target& second = target("Enemy2", -4.0f, "Enemy");
    world.advance(1.0);
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_TRUE(second.hits.empty());
    EXPECT_FALSE(self);
}

}  // namespace
