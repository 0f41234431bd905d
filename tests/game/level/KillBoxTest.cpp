// The kill box: removes whatever falls in, restarts on the player or an enemy as its flags say, with a
// fade when there is an interface, and reports a living enemy destroyed so its wave can still be cleared;
// with two players one who falls in is down, not gone, until the last one falls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/KillBox.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Entity;
using engine::Vec3;
using testing_support::TempAssets;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// The Level scene holds nothing but Scenery. After a reload Scenery is there again while the box
// and bodies a test added are not, which is how the tests recognise a restart.
TestWorldOptions worldOptions(TempAssets& assets) {
    std::string settings;
    engine::Assets::readFile(std::string(KNOCKABOUT_ASSETS_DIR) + "/ProjectSettings.json", settings);
    assets.write("ProjectSettings.json", settings);
    assets.write("scenes/Level.json", R"({"entities": [{"name": "Scenery"}]})");
    return TestWorldOptions{.assetsRoot = assets.root(), .frameSeconds = 0.02, .standardServices = true};
}

constexpr const char* kUi = R"({"name": "UI", "components": [{"type": "UIManager",
    "UI_fader": {"ref": "#fader", "component": "UIFader"}}],
  "children": [{"name": "Fader", "id": "fader", "components": [
                   {"type": "Image", "color": "#000000ff"},
                   {"type": "UIFader", "img": {"ref": "#fader", "component": "Image"}}]}]})";

/// Records unit-destroyed events.
struct DestroyCounter {
    // Declared before the subscription, so the list exists before an event can arrive and is
    // destroyed only after the subscription. The handler is bound to this object's address, so a
    // copy would not receive events of its own.
    std::vector<Entity*> destroyed;
    engine::Subscription sub = EnemyActions::OnUnitDestroy.subscribe(this, &DestroyCounter::onDestroy);
    void onDestroy(Entity* e) { destroyed.push_back(e); }
};

// Fixture for the kill box tests. The constructor loads Level right away, so there is an active
// scene to restart, and the tests then add a box, some bodies and, where needed, an interface or a
// wave system. A body is put into the box by setting its position, and the frames that follow let
// the trigger act.
class KillBoxTest : public ::testing::Test {
protected:
    KillBoxTest() : world_(worldOptions(assets_)) { world_.engine().loadSceneNow("Level"); }

    KillBox& killBox(bool onPlayer, bool onEnemy) {
        Entity& e = world_.entity("KillBox");
        e.transform().setPosition(Vec3(0.0f, -10.0f, 0.0f));
        auto& box = e.add<engine::BoxCollider>();
        // Centred at y = -10 and 2 high, the box fills -11 to -9, well below bodies that start at
        // y = 0.
        box.setSize(Vec3(40.0f, 2.0f, 40.0f));
        box.setTrigger(true);
        auto& k = e.add<KillBox>();
        k.RestartOnPlayerKill = onPlayer;
        k.RestartOnEnemyKill = onEnemy;
        return k;
    }
    /// A body tagged `tag` well above the box.
    Entity& faller(const std::string& tag) {
        Entity& e = world_.entity(tag.empty() ? "Prop" : tag);
        e.setTag(tag);
        // Gravity is off, so nothing reaches the box until a test calls drop.
        e.add<engine::RigidBody>().setUseGravity(false);
        e.add<engine::SphereCollider>();
        return e;
    }
    // Places the body in the middle of the box instead of letting it fall, so contact doesn't
    // depend on speed or on the number of frames.
    static void drop(Entity& e) { e.transform().setPosition(Vec3(0.0f, -10.0f, 0.0f)); }

    TempAssets assets_;
    TestWorld world_;
};

struct FlagCase {
    const char* name;
    bool onPlayer;
    bool onEnemy;
    const char* tag;
    bool restarts;
};

class KillBoxFlags : public KillBoxTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(KillBoxFlags, RemovesWhatFallsInAndRestartsAsAsked) {
    const FlagCase& c = GetParam();
    // Both are held as Ref because either may be gone after the steps; a Ref then reads as null,
    // where a plain reference would dangle.
    const engine::Ref<KillBox> box = &killBox(c.onPlayer, c.onEnemy);
    const engine::Ref<Entity> victim = &faller(c.tag);
    world_.step();
    drop(*victim);
    world_.step(2);
    EXPECT_FALSE(victim) << "removed";
    // The box doesn't remove itself, so losing it means the scene was reloaded; keeping it means
    // no restart took place.
    EXPECT_EQ(!box, c.restarts) << "a reload clears everything the test built";
    EXPECT_NE(world_.scene().findByName("Scenery"), nullptr);
}

// The flags are crossed on purpose: an enemy falling in under the player's flag restarts nothing,
// and a body with neither tag restarts nothing even with both flags set.
INSTANTIATE_TEST_SUITE_P(KillBox, KillBoxFlags,
                         ::testing::Values(FlagCase{"PlayerWithoutFlag", false, false, "Player", false},
                                           FlagCase{"PlayerRestarts", true, false, "Player", true},
                                           FlagCase{"EnemyUnderThePlayerFlag", true, false, "Enemy", false},
                                           FlagCase{"EnemyRestarts", false, true, "Enemy", true},
                                           FlagCase{"OtherTagsNever", true, true, "", false}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KillBoxTest, TheRestartFadesOutFirstWhenThereIsAnInterface) {
    auto templ = engine::Template::fromText(kUi, "Resources/UI.json");
    UIManager& ui = *world_.scene().spawn(templ.get())->get<UIManager>();
    const engine::Ref<KillBox> box = &killBox(true, false);
    Entity& player = faller("Player");
    world_.step();
    drop(player);
    world_.step(2);
    // With the two steps this is 0.64 s after the drop: the screen is mostly dark but the old
    // scene still stands. At 0.84 s the reload must have happened.
    world_.advance(0.6);
    // `ui` belongs to the scene about to be reloaded, so it is read only before that.
    EXPECT_GT(ui.UI_fader->img->color.a, 0.7f) << "fading out";
    EXPECT_TRUE(box);
    world_.advance(0.2);
    EXPECT_FALSE(box);
}

TEST_F(KillBoxTest, AFallenEnemyIsReportedOnceAndItsWaveCanBeCleared) {
    // Subscribed before anything falls, so that no report is missed.
    DestroyCounter counter;
    killBox(false, false);
    Entity& enemy = faller("Enemy");
    enemy.add<EnemyActions>();
    // A second collider lets one body touch the box twice, which must still give a single report.
    enemy.add<engine::SphereCollider>().setCenter(Vec3(0.0f, 0.5f, 0.0f));
    Entity& corpse = faller("Enemy");
    // Already dead when it falls in, so a report for it would be a second one for the same death.
    corpse.add<EnemyActions>().isDead = true;
    Entity& waves = world_.entity("Waves");
    // Kept inactive until its wave is filled in, because the system prepares its lists on
    // activation.
    waves.setActive(false);
    auto& system = waves.add<EnemyWaveSystem>();
    system.EnemyWaves = {EnemyWave{"Only", {}, {&enemy}}};
    waves.setActive(true);
    world_.step();
    ASSERT_TRUE(enemy.activeSelf());
    drop(enemy);
    drop(corpse);
    world_.step(2);
    ASSERT_EQ(counter.destroyed.size(), 1u) << "two colliders, one report; a dead enemy was reported already";
    EXPECT_EQ(counter.destroyed[0], &enemy);
    // The only wave has index 0, so 1 means it is over, cleared by the kill box's report alone.
    EXPECT_EQ(system.currentWave, 1) << "the wave is cleared";
}

}  // namespace

TEST_F(KillBoxTest, WithTwoPlayersOneWhoFallsInIsDownWhileTheOtherFightsOnAndTheLastRestarts) {
    // Giving the second player a device makes this a two-player game, and a fall is then handled
    // differently.
    GlobalPlayerData::Player2Device = SecondDevice::Keyboard;
    const engine::Ref<KillBox> box = &killBox(true, false);
    Entity& one = faller("Player");
    Entity& two = faller("Player");
    // Health is what marks a player as down here: the one who falls in stays in the scene with 0
    // left.
    for (Entity* p : {&one, &two}) p->add<HealthSystem>();
    world_.step();
    // Player two falls first, while player one still has health, so the restart flag must not take
    // effect yet.
    drop(two);
    world_.step(2);
    ASSERT_TRUE(box) << "no restart while player one fights on";
    EXPECT_FALSE(two.markedForDestroy()) << "down, not gone";
    EXPECT_EQ(two.get<HealthSystem>()->currentHp(), 0);
    // Now nobody is left standing, and the same flag that was held back before leads to the
    // reload.
    drop(one);
    world_.step(2);
    EXPECT_FALSE(box) << "the last one down restarts the level";
}
