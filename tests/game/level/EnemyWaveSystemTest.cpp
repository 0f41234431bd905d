// Waves: empty entries, enemies hidden until their wave, the cleared area as the gate to the next wave,
// no waves at all, and the level-complete routine (slow motion, fade, next scene or screen, and no advert).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ads/AdProvider.h"
#include "engine/ads/Ads.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/ui/HandPointer.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Entity;
using engine::Vec3;
using testing_support::TempAssets;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

/// Counts the adverts asked for.
class CountingAds : public engine::AdProvider {
public:
    // Keeps a reference to the fixture's counter, because the provider itself is handed over to
    // Ads and the test can't ask it afterwards.
    explicit CountingAds(int& shown) : shown_(shown) {}
    void initialize() override {}
    // Reports the advert closed at once, so code waiting for the callback would go on and the
    // count alone tells that an advert was asked for.
    void showInterstitial(std::function<void()> onClosed) override {
        ++shown_;
        if (onClosed) onClosed();
    }
    [[nodiscard]] bool isShowing() const override { return false; }
    void close() override {}

private:
    int& shown_;
};

// LevelComplete is the second entry of UIMenus, and the level-complete test reads it by that
// index. The fader's Image and UIFader sit on the same entity, which is why its reference points
// back to its own id.
constexpr const char* kUi = R"({"name": "UI", "components": [{"type": "UIManager",
    "UI_fader": {"ref": "#fader", "component": "UIFader"},
    "UIMenus": [{"UI_Name": "HUD", "UI_Gameobject": "#hud"},
                {"UI_Name": "LevelComplete", "UI_Gameobject": "#done"}]}],
  "children": [{"name": "HUD", "id": "hud"}, {"name": "LevelComplete", "id": "done"},
               {"name": "Fader", "id": "fader", "components": [
                   {"type": "Image", "color": "#000000ff"},
                   {"type": "UIFader", "img": {"ref": "#fader", "component": "Image"}}]}]})";

TestWorldOptions worldOptions(TempAssets& assets) {
    std::string settings;
    engine::Assets::readFile(std::string(KNOCKABOUT_ASSETS_DIR) + "/ProjectSettings.json", settings);
    assets.write("ProjectSettings.json", settings);
    assets.write("scenes/Next.json", R"({"entities": [{"name": "level two"}]})");
    return TestWorldOptions{.assetsRoot = assets.root(), .frameSeconds = 0.02, .standardServices = true};
}

// Shared ground for the wave tests. They build enemies and areas first, then the wave system that
// refers to them, and run frames by hand. Kills are mostly imitated by publishing the destroy
// event, so the wave logic is tested apart from combat. The members are ordered on purpose:
// assets_ comes before world_, because the world is constructed from the folder assets_ holds and
// must be gone before that folder is.
class EnemyWaveSystemTest : public ::testing::Test {
protected:
    EnemyWaveSystemTest() : world_(worldOptions(assets_)) {
        // Runs after world_ has been built, so the counting provider is the one in place when a
        // test starts.
        engine::Ads::setProvider(std::make_unique<CountingAds>(adverts_));
    }

    /// A wave system holding `waves`, created (and so configured) only once they are in place.
    EnemyWaveSystem& waveSystem(std::vector<EnemyWave> waves) {
        Entity& e = world_.entity("Waves");
        e.setActive(false);
        auto& system = e.add<EnemyWaveSystem>();
        system.EnemyWaves = std::move(waves);
        // Activation sets the system up at once: its lists are pruned and its enemies hidden
        // before any frame has run. Filling EnemyWaves after this point would miss that.
        e.setActive(true);
        return system;
    }
    Entity& enemy(const std::string& name) {
        Entity& e = world_.entity(name);
        e.setTag("Enemy");
        // What a wave member needs to be one; the wave alone moves it.
        e.add<HealthSystem>();
        e.add<EnemyAI>().setEnabled(false);
        return e;
    }
    /// A wave's area at `x`, 4 m wide, on the walls' layer: inactive, its collider off until its wave.
    engine::BoxCollider& area(const std::string& name, float x) {
        Entity& e = world_.entity(name);
        e.setLayer(engine::Layers::byName("LevelWalls"));
        e.transform().setPosition(Vec3(x, 1.0f, 0.0f));
        auto& box = e.add<engine::BoxCollider>();
        // The box is centred on the entity, so an area at x = 0 reaches from -2 to 2.
        box.setSize(Vec3(4.0f, 2.0f, 4.0f));
        box.setEnabled(false);
        e.setActive(false);
        return box;
    }
    /// A body tagged `tag` at `x`, far from every area at first.
    Entity& walker(const char* tag, float x = 50.0f) {
        // The tag doubles as the entity's name, which is what lets named("Player") tell whether
        // the player is still there.
        Entity& e = world_.entity(tag);
        e.setTag(tag);
        e.transform().setPosition(Vec3(x, 1.0f, 0.0f));
        // Without gravity the body stays where a test puts it, so only setPosition takes it into
        // an area.
        e.add<engine::RigidBody>().setUseGravity(false);
        e.add<engine::CapsuleCollider>();
        return e;
    }
    // Only announces the death. The entity stays in the scene with its health unchanged, so a test
    // can still inspect it, or announce the same enemy twice.
    static void destroyed(Entity& e) { EnemyActions::OnUnitDestroy.publish(&e); }
    UIManager& ui() {
        auto templ = engine::Template::fromText(kUi, "Resources/UI.json");
        return *world_.scene().spawn(templ.get())->get<UIManager>();
    }
    [[nodiscard]] Entity* named(const char* name) { return world_.scene().findByName(name); }

    TempAssets assets_;
    TestWorld world_;
    int adverts_ = 0;
};

TEST_F(EnemyWaveSystemTest, EmptyEntriesGoAndEnemiesWaitForTheirWave) {
    Entity& a = enemy("A");
    Entity& b = enemy("B");
    EnemyWaveSystem& system = waveSystem(
        {EnemyWave{"One", {}, {nullptr, nullptr, &a, nullptr}}, EnemyWave{"Two", {}, {nullptr, &b}}});
    // Checked before any step: the null entries go and the enemies are hidden on activation, while
    // the first wave appears only with the first frame. Nulls at the front, in the middle and at
    // the end are covered.
    EXPECT_EQ(system.EnemyWaves[0].EnemyList.size(), 1u);
    EXPECT_EQ(system.EnemyWaves[1].EnemyList.size(), 1u);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    world_.step();
    EXPECT_TRUE(a.activeSelf()) << "the first wave starts before the first frame";
    EXPECT_FALSE(b.activeSelf());
}

TEST_F(EnemyWaveSystemTest, AClearedAreaIsTheGateToTheNextWave) {
    Entity& a = enemy("A");
    Entity& b1 = enemy("B1");
    Entity& b2 = enemy("B2");
    engine::BoxCollider& first = area("AreaOne", 0.0f);
    engine::BoxCollider& second = area("AreaTwo", 10.0f);
    EnemyWaveSystem& system =
        waveSystem({EnemyWave{"One", &first, {&a}}, EnemyWave{"Two", &second, {&b1, &b2}}});
    Entity& player = walker("Player");
    Entity& stranger = walker("Enemy");
    // Camera and hand exist before the first step, so the system can find them when it starts.
    auto& camera = world_.entity("Camera").add<CameraFollow>();
    auto& hand = world_.entity("Hand").add<HandPointer>();
    world_.step();
    EXPECT_TRUE(first.entity().activeSelf());
    EXPECT_TRUE(first.enabled() && !first.isTrigger()) << "the current area is a wall";
    EXPECT_FALSE(second.entity().activeSelf());
    EXPECT_EQ(camera.CurrentAreaCollider.get(), &first);
    EXPECT_FALSE(hand.HandActive) << "switched on for the area, off again as the wave starts";

    // Wave one is current, so this event must neither advance the wave nor strike B1 from wave
    // two. The check further down, where B2's death alone does not finish wave two, depends on
    // that.
    destroyed(b1);
    EXPECT_EQ(system.currentWave, 0) << "an enemy of a later wave does not count";
    destroyed(a);
    // currentWave moves on as soon as the area is cleared, although the enemies of that wave stay
    // hidden until the gate opens.
    EXPECT_EQ(system.currentWave, 1);
    EXPECT_TRUE(first.enabled());
    // The old wall becomes the gate: still enabled, but now a trigger the player can walk into.
    EXPECT_TRUE(first.isTrigger());
    EXPECT_EQ(first.entity().layer(), engine::Layers::byName(LayerNames::Default)) << "off the walls' layer";
    EXPECT_NE(first.entity().get<AreaColliderTrigger>(), nullptr);
    EXPECT_TRUE(second.entity().activeSelf());
    EXPECT_TRUE(second.enabled() && !second.isTrigger());
    EXPECT_FALSE(b2.activeSelf()) << "the next wave waits for the player at the gate";
    EXPECT_EQ(camera.CurrentAreaCollider.get(), &second);
    EXPECT_TRUE(hand.HandActive) << "the hand points the way on";

    // The same spot the player takes next, so the tag is the only thing that differs between the
    // two attempts.
    stranger.transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
    world_.step(3);
    EXPECT_FALSE(b2.activeSelf()) << "only the player opens the gate";
    // A Ref turns null once its entity is destroyed, so it can be tested after the gate has gone,
    // where the reference `first` can no longer be used.
    const engine::Ref<Entity> gate = &first.entity();
    player.transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
    world_.step(3);
    EXPECT_TRUE(b2.activeSelf());
    EXPECT_FALSE(hand.HandActive);
    EXPECT_FALSE(gate) << "the gate removes itself";

    destroyed(b2);
    EXPECT_EQ(system.currentWave, 1) << "B1 is still in the wave";
    destroyed(b1);
    // One past the last index: with two waves, a value of 2 means none is left.
    EXPECT_EQ(system.currentWave, 2);
    // Without an interface the player goes 2 s after the last enemy, so 3 s is enough.
    world_.advance(3.0);
    EXPECT_EQ(named("Player"), nullptr) << "the level is complete";
}

TEST_F(EnemyWaveSystemTest, AGateArmedWithThePlayerInsideOrPastItOpens) {
    // The area is 4 m wide at x = 0; the level goes on towards -x. With two players, the one still far
    // behind keeps no gate shut for the other.
    for (const bool two : {false, true}) {
        // 0.5 lies inside the area's -2 to 2, and -9 lies beyond it, where the player would never
        // touch the trigger. Both must open the gate without a fresh entry.
        for (const float playerX : {0.5f, -9.0f}) {
            // At x = 20 this one is still on the side the players come from, so it is neither in
            // the gate nor past it.
            Entity* behind = two ? &walker("Player", 20.0f) : nullptr;
            Entity& a = enemy("A");
            Entity& b = enemy("B");
            engine::BoxCollider& first = area("AreaOne", 0.0f);
            waveSystem({EnemyWave{"One", &first, {&a}}, EnemyWave{"Two", {}, {&b}}});
            Entity& player = walker("Player", playerX);
            world_.step();
            destroyed(a);
            world_.step(2);
            EXPECT_TRUE(b.activeSelf()) << "player at " << playerX << (two ? ", another far behind" : "");
            EXPECT_EQ(named("AreaOne"), nullptr) << "the gate removes itself";
            // Each round uses the same names, and lookup goes by name, so whatever is left over
            // would be mistaken for the next round's entities. The gate is missing from the list
            // because it has already removed itself; `behind` is null in the rounds with one
            // player.
            for (Entity* e : {&a, &b, &player, named("Waves"), behind})
                if (e) world_.scene().destroy(*e);
            // Lets the destruction take effect before the next round builds its entities.
            world_.step();
        }
    }
}

TEST_F(EnemyWaveSystemTest, TheFirstWaveStandsStillUntilItsDelayHasPassed) {
    Entity& a = enemy("A");
    Entity& b = enemy("B");
    auto& first = *a.get<EnemyAI>();
    auto& second = *b.get<EnemyAI>();
    // The enemy helper switches the AI off; this test is about tactics, so it has to run.
    first.setEnabled(true);
    second.setEnabled(true);
    engine::BoxCollider& gate = area("AreaOne", 0.0f);
    EnemyWaveSystem& system = waveSystem({EnemyWave{"One", &gate, {&a}}, EnemyWave{"Two", {}, {&b}}});
    // Set after activation but before the first step, which is early enough for the delay to
    // count.
    system.firstWaveDelay = 3.0f;
    world_.step();
    // With the step before it this makes 2.92 s, just short of the 3 s delay; the next 0.2 s
    // brings it to 3.12 s.
    world_.advance(2.9);
    EXPECT_EQ(first.enemyTactic, ENEMYTACTIC::STANDSTILL) << "the stage banner still shows";
    world_.advance(0.2);
    EXPECT_EQ(first.enemyTactic, ENEMYTACTIC::ENGAGE);
    // A real death through the AI this time, which the wave system has to hear of by itself.
    first.Death();
    // Stands inside the area that has just become the gate, so one step is enough to bring on wave
    // two.
    walker("Player", 0.0f);
    world_.step();
    EXPECT_EQ(second.enemyTactic, ENEMYTACTIC::STANDSTILL) << "newcomers wait for their tactics";
    world_.advance(0.15);
    EXPECT_EQ(second.enemyTactic, ENEMYTACTIC::ENGAGE) << "later waves wait only a moment";
}

// Covers the path from JSON: the field names, references to entities and components by id, and a
// null entry in a list. The area is inactive in the data, so finding it active afterwards shows
// that the wave system switched it on.
TEST_F(EnemyWaveSystemTest, LoadsItsWavesFromData) {
    auto templ = engine::Template::fromText(R"({"name": "Level", "children": [
        {"name": "Waves", "components": [{"type": "EnemyWaveSystem", "MaxAttackers": 2, "loadNewLevel": true,
            "levelName": "Next", "effectDuration": 0.5, "firstWaveDelay": 2.5, "EnemyWaves": [
                {"WaveName": "Gate", "AreaCollider": {"ref": "#area", "component": "BoxCollider"},
                 "EnemyList": ["#a", null, "#b"]}]}]},
        {"name": "Area", "id": "area", "active": false, "components": [{"type": "BoxCollider"}]},
        {"name": "A", "id": "a", "tag": "Enemy", "components": [{"type": "HealthSystem"}, {"type": "EnemyAI"}]},
        {"name": "B", "id": "b", "tag": "Enemy", "components": [{"type": "HealthSystem"}, {"type": "EnemyAI"}]}]})",
                                            "Resources/Level.json");
    Entity* level = world_.scene().spawn(templ.get());
    ASSERT_NE(level, nullptr);
    world_.step();
    const auto* system = world_.scene().find<EnemyWaveSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->MaxAttackers, 2);
    EXPECT_TRUE(system->loadNewLevel);
    EXPECT_EQ(system->levelName, "Next");
    EXPECT_FLOAT_EQ(system->effectDuration, 0.5f);
    EXPECT_FLOAT_EQ(system->firstWaveDelay, 2.5f);
    ASSERT_EQ(system->EnemyWaves.size(), 1u);
    const EnemyWave& wave = system->EnemyWaves[0];
    EXPECT_EQ(wave.WaveName, "Gate");
    // Three entries were given; the null one is dropped and the two enemies remain.
    ASSERT_EQ(wave.EnemyList.size(), 2u);
    EXPECT_TRUE(wave.EnemyList[0]->activeSelf());
    ASSERT_TRUE(wave.AreaCollider);
    EXPECT_TRUE(wave.AreaCollider->entity().activeSelf()) << "the current area is shown";
    // An empty log means that loading and the first frame had nothing to report.
    EXPECT_TRUE(world_.log().lines().empty());
}

TEST_F(EnemyWaveSystemTest, WithoutWavesNothingEverCompletes) {
    EnemyWaveSystem& system = waveSystem({});
    walker("Player");
    Entity& stray = enemy("Stray");
    world_.step();
    destroyed(stray);
    // Longer than the slowest completion in the cases below, 4 s, so a routine started by mistake
    // would have finished by now.
    world_.advance(5.0);
    EXPECT_EQ(system.currentWave, 0);
    EXPECT_NE(named("Player"), nullptr);
    EXPECT_EQ(adverts_, 0);
}

// One way of ending the level, with what should follow. playerGoneAfter is 4 s with an interface
// and 2 s without, since the fade is then left out.
struct CompleteCase {
    const char* name;
    bool withUi;
    bool loadNewLevel;
    const char* levelName;
    /// When the player goes, seconds after the last enemy.
    double playerGoneAfter;
    bool screenShown;
    bool nextSceneLoaded;
};

class EnemyWaveSystemComplete : public EnemyWaveSystemTest,
                                public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(EnemyWaveSystemComplete, WaitsFadesThenMovesOn) {
    const CompleteCase& c = GetParam();
    UIManager* menus = c.withUi ? &ui() : nullptr;
    Entity& last = enemy("Last");
    EnemyWaveSystem& system = waveSystem({EnemyWave{"Only", {}, {&last}}});
    system.loadNewLevel = c.loadNewLevel;
    system.levelName = c.levelName;
    walker("Player");
    world_.step();
    destroyed(last);
    // Stops 0.1 s before the expected moment, and the later advance goes 0.1 s past it, so the
    // player's removal is pinned to a window of 0.2 s, or ten frames.
    world_.advance(c.playerGoneAfter - 0.1);
    EXPECT_NE(named("Player"), nullptr);
    if (menus) {
        // Both cases with an interface use 4.0, so at 3.9 s the fader must be more than half
        // opaque.
        EXPECT_EQ(menus->UI_fader->img->color.a > 0.5f, c.playerGoneAfter > 2.5) << "the fade is under way";
    }
    world_.advance(0.2);
    EXPECT_EQ(named("Player"), nullptr);
    if (menus) {
        const Entity* screen = menus->UIMenus[1].UI_Gameobject.get();
        EXPECT_EQ(screen->activeSelf(), c.screenShown);
    }
    // Compares two truth values, so a scene loaded when none was expected fails as well.
    EXPECT_EQ(engine::Engine::current().activeSceneName() == "Next", c.nextSceneLoaded);
    EXPECT_EQ(adverts_, 0) << "no advert between the last blow and what it won";
}

INSTANTIATE_TEST_SUITE_P(
    EnemyWaveSystem, EnemyWaveSystemComplete,
    ::testing::Values(CompleteCase{"ScreenAfterTheFade", true, false, "", 4.0, true, false},
                      CompleteCase{"NextSceneAfterTheFade", true, true, "Next", 4.0, false, true},
                      CompleteCase{"NextSceneWithoutInterface", false, true, "Next", 2.0, false, true},
                      CompleteCase{"NoSceneNameLoadsNothing", false, true, "", 2.0, false, false},
                      CompleteCase{"NoInterfaceShowsNothing", false, false, "", 2.0, false, false}),
    [](const ::testing::TestParamInfo<CompleteCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyWaveSystemTest, TheLastHitCanSlowTimeDown) {
    Entity& camera = world_.entity("Main Camera");
    camera.setTag("MainCamera");
    camera.add<engine::Camera>();
    camera.add<CamSlowMotionDelay>();
    Entity& last = enemy("Last");
    EnemyWaveSystem& system = waveSystem({EnemyWave{"Only", {}, {&last}}});
    system.activateSlowMotionOnLastHit = true;
    system.effectDuration = 1.0f;
    walker("Player");
    world_.step();
    // Game time, which runs slower while the time scale is below 1, and not real time.
    const double start = engine::Time::time();
    destroyed(last);
    // The slowdown begins inside the event itself, before another frame has run.
    EXPECT_LT(engine::Time::timeScale(), 1.0f);
    while (named("Player") && engine::Time::time() - start < 10.0) world_.step();
    // One second of slow motion (in real time) is a fraction of a second of game time; the routine waits
    // effectDuration of game time, then one more second.
    EXPECT_NEAR(engine::Time::time() - start, 2.0, 0.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
