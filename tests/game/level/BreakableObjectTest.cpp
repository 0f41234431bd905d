// Breakables: the layer at start, the sound, the broken version turned away from the attacker, the drop
// chance against a draw of 0..99, and removal.
#include <gtest/gtest.h>

#include <map>

#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/level/BreakableObject.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// Each test gets a fresh world with one crate carrying the BreakableObject and one attacker
// entity. A test sets the breakable's public fields, calls Hit directly and then looks in the
// scene for what the hit spawned, so no physics contact is involved. The broken template is turned
// 90 degrees about y, which faces it along +x; the orientation code gives +z or -z, so the two
// results can't be mistaken for each other.
struct BreakableObjectTest : ::testing::Test {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    std::shared_ptr<engine::Template> broken =
        engine::Template::fromText(R"({"name": "Broken", "rotation": [0, 90, 0]})", "Resources/Broken.json");
    std::shared_ptr<engine::Template> item = engine::Template::fromText(
        R"({"name": "Item", "components": [{"type": "RigidBody", "useGravity": false},
            {"type": "SphereCollider", "radius": 0.2}]})",
        "Resources/Item.json");
    engine::Entity& crate = world.entity("Crate");
    BreakableObject& breakable = crate.add<BreakableObject>();
    engine::Entity& attacker = world.entity("Attacker");

    // The crate stands away from the origin, so a spawn that ignored its position would show up in
    // the position checks.
    void SetUp() override { crate.transform().setPosition(engine::Vec3(2.0f, 0.0f, 1.0f)); }
    // Moves the one shared attacker, so a hit made earlier would also see the new position. Call
    // it right before the Hit that uses it.
    DamageObjectPtr hitFrom(float x) {
        attacker.transform().setPosition(engine::Vec3(x, 0.0f, 0.0f));
        return std::make_shared<DamageObject>(1, &attacker);
    }
    int count(const std::string& name) {
        int n = 0;
        for (auto& e : world.scene().entities()) n += e->name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(BreakableObjectTest, MovesToTheBreakableLayerAtStart) {
    EXPECT_EQ(crate.layer(), 0);
    world.step();
    EXPECT_EQ(crate.layer(), engine::Layers::byName("DestroyableObject"));
}

TEST_F(BreakableObjectTest, BrokenVersionPerHitFacingAwayFromTheAttacker) {
    breakable.destroyedGO = broken;
    breakable.orientToImpactDir = true;
    // Attacker to the right of the crate, exactly level with it, then to its left.
    for (float x : {5.0f, 2.0f, -1.0f}) breakable.Hit(hitFrom(x));
    std::vector<engine::Entity*> made;
    for (auto& e : world.scene().entities())
        if (e->name() == "Broken") made.push_back(e.get());
    ASSERT_EQ(made.size(), 3u);
    for (engine::Entity* e : made) EXPECT_EQ(e->transform().position(), engine::Vec3(2.0f, 0.0f, 1.0f));
    EXPECT_NEAR(made[0]->transform().forward().z, 1.0f, 1e-5f);
    EXPECT_NEAR(made[1]->transform().forward().z, 1.0f, 1e-5f) << "an attacker at the same x counts as +1";
    EXPECT_NEAR(made[2]->transform().forward().z, -1.0f, 1e-5f);
    // destroyOnHit has not been set, so three hits leave the crate in place.
    EXPECT_FALSE(crate.markedForDestroy());

    // Without orientation the template's own rotation is kept.
    breakable.orientToImpactDir = false;
    breakable.Hit(hitFrom(-1.0f));
    // Relies on the scene listing its newest entity last.
    EXPECT_NEAR(world.scene().entities().back()->transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(BreakableObjectTest, DropChanceAgainstADrawOfZeroToNinetyNine) {
    // A seed for each draw that matters: the hit's one draw is the first number after the seed.
    std::map<int, uint64_t> seedFor;
    // The seeds are tried in order until each of the 100 draws has one. The upper limit keeps the
    // loop finite if some draw never comes up, and the assertion after it then reports that.
    for (uint64_t seed = 0; seedFor.size() < 100 && seed < 100000; ++seed) {
        engine::Random::seed(seed);
        // emplace keeps the first seed found for a draw and ignores later ones.
        seedFor.emplace(engine::Random::range(0, 100), seed);
    }
    ASSERT_EQ(seedFor.size(), 100u);
    breakable.spawnItem = item;
    for (float chance : {100.0f, 0.0f, 50.0f, 0.5f}) {
        breakable.spawnChance = chance;
        for (int r : {0, 1, 49, 50, 99}) {
            engine::Random::seed(seedFor[r]);
            // Items from earlier hits stay in the scene, so only the difference tells what this
            // hit dropped.
            const int before = count("Item");
            breakable.Hit(hitFrom(0.0f));
            // The comparison is strict: chance 50 drops on draw 49 but not on 50, chance 0 fails
            // even on draw 0, and chance 100 passes on 99. A chance of 0.5 still drops on draw 0.
            EXPECT_EQ(count("Item") - before, chance > static_cast<float>(r) ? 1 : 0)
                << "chance " << chance << ", draw " << r;
        }
    }
}

TEST_F(BreakableObjectTest, DroppedItemIsThrownStraightUp) {
    breakable.spawnItem = item;
    breakable.Hit(hitFrom(0.0f));
    engine::Entity* drop = world.scene().findByName("Item");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->transform().position(), engine::Vec3(2.0f, 0.0f, 1.0f));
    // Read without a step in between, and the template has gravity off, so this is exactly the
    // speed the hit gave.
    EXPECT_EQ(drop->get<engine::RigidBody>()->velocity(), engine::Vec3(0.0f, 8.0f, 0.0f));
}

TEST_F(BreakableObjectTest, HitPlaysItsSoundAtTheObjectAndMayRemoveIt) {
    engine::Entity& audio = world.entity("Audio");
    audio.add<engine::AudioSource>();
    AudioItem crash;
    crash.name = "Crash";
    crash.clip = {std::make_shared<engine::AudioClip>()};
    crash.clip[0]->setSamples(std::vector<float>(4410, 0.1f));
    audio.add<AudioPlayer>().AudioList = {crash};
    breakable.hitSFX = "Crash";
    breakable.destroyOnHit = true;
    // A hit without damage data must still play the sound and remove the object.
    breakable.Hit(nullptr);
    // The sound is found as an entity of its own, named after the audio item.
    engine::Entity* sound = world.scene().findByName("Crash");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->transform().position(), engine::Vec3(2.0f, 0.0f, 1.0f));
    // The crate is only marked here, as no frame has run since the hit, so reading it is still
    // valid.
    EXPECT_TRUE(crate.markedForDestroy());
}

}  // namespace
