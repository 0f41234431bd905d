// The levels' data: both level scenes load and play a few seconds with nothing logged, their waves are the
// designed ones with gates that start switched off, their enemies are current copies of the characters'
// templates, the player can walk the whole walkable band without leaving the picture, the props drop and
// arm what they should, a thrown knife lands on the enemy ahead, and the Docks' gap swallows an enemy
// without stalling its wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/camera/CamShake.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "game/camera/CameraFollow.h"
#include "game/core/DamageObject.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/PlayerSpawnPoint.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/BreakableObject.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/KillBox.h"
#include "game/player/PlayerCombat.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"
#include "game/ui/BossBar.h"
#include "support/TestWorld.h"
#include "support/ShellRun.h"

namespace {
using nlohmann::json;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

/// The walkable band in depth, as scripts/content/levels.py lays it out.
constexpr float kBandBack = -3.2f;
constexpr float kBandFront = 0.8f;
/// The faces of the walls at the level's two ends.
constexpr float kLevelStartX = 2.0f;
constexpr float kLevelEndX = -72.0f;

struct LevelCase {
    const char* scene;
    /// Enemy kinds of each wave, in order.
    std::vector<std::vector<std::string>> waves;
    /// The scene loaded after the last wave; empty shows the level-complete screen.
    const char* next;
};

void PrintTo(const LevelCase& level, std::ostream* os) {
    *os << level.scene;
}

const LevelCase kLevels[] = {
    {"Game",
     {{"Thug", "Thug", "Thug"},
      {"Thug", "Slasher", "Thrower"},
      {"Thug", "Thug", "Bruiser", "Thrower"}},
     "Level2"},
    {"Level2",
     {{"Thug", "Thug", "Slasher", "Thug"},
      {"Thug", "Slasher", "Slasher", "Bruiser", "Thug"},
      {"Thug", "Thug", "Slasher", "Slasher", "Thug"},
      {"Harbourmaster"}},
     ""},
};

json readJson(const std::string& relativePath) {
    std::ifstream in(std::string(KNOCKABOUT_ASSETS_DIR) + "/" + relativePath);
    return json::parse(in, nullptr, false);
}

/// The entity (or anything inside it) with its ids and "#id" references stripped of `prefix`.
json withoutPrefix(const json& j, const std::string& prefix) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.rfind("#" + prefix, 0) == 0) return "#" + s.substr(prefix.size() + 1);
        return j;
    }
    json out = j;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "id" && it.value().is_string() &&
                it.value().get<std::string>().rfind(prefix, 0) == 0)
                out[it.key()] = it.value().get<std::string>().substr(prefix.size());
            else
                out[it.key()] = withoutPrefix(it.value(), prefix);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) out[i] = withoutPrefix(j[i], prefix);
    }
    return out;
}

struct AppRun {
    int exitCode = -1;
    /// Everything written to standard error.
    std::string log;
};

AppRun runHeadless(const std::string& scene, double seconds) {
    const std::string command = std::string(KNOCKABOUT_APP_PATH) + " --headless --scene " + scene +
                                " --seconds " + std::to_string(seconds) + " 2>&1 1>/dev/null";
    const testing_support::ShellRun shell = testing_support::runShell(command);
    return {.exitCode = shell.exitCode, .log = shell.out};
}

class LevelData : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        input = engine::ScriptedInput::install();
        ASSERT_TRUE(world.engine().loadSceneNow(GetParam().scene));
        world.step();
        waves = world.scene().find<game::EnemyWaveSystem>();
        ASSERT_NE(waves, nullptr);
        player = world.scene().findWithTag(game::Tags::Player);
        ASSERT_NE(player, nullptr) << "the spawn point made no player";
    }

    /// Keeps the enemies and the props out of the way of a test about the player's reach.
    void clearTheWay() {
        for (game::EnemyWave& w : waves->EnemyWaves)
            for (auto& e : w.EnemyList)
                if (e) e->setActive(false);
        for (auto* prop : world.scene().findAll<game::BreakableObject>()) prop->entity().setActive(false);
    }

    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::ScriptedInput* input = nullptr;
    game::EnemyWaveSystem* waves = nullptr;
    engine::Entity* player = nullptr;
};

TEST_P(LevelData, LoadsAndPlaysWithNothingLogged) {
    world.advance(4.0);
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
    EXPECT_NE(world.scene().find<game::CameraFollow>(), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(waves->loadNewLevel, std::string(GetParam().next) != "");
    EXPECT_EQ(waves->levelName, GetParam().next);
    EXPECT_TRUE(waves->activateSlowMotionOnLastHit) << "the last hit of a level plays in slow motion";
    EXPECT_TRUE(world.scene().find<game::CameraFollow>()->UseWaveAreaCollider)
        << "the camera keeps to the waves";
}

// The picture is narrowest at the front of the band: there too the player walks up to the current wave's
// gate, and the gate's face stays in the picture, so a unit knocked against it is seen whole.
TEST_P(LevelData, TheWholeStretchUpToTheGateIsInThePicture) {
    clearTheWay();
    const game::EnemyWave& first = waves->EnemyWaves[0];
    const float face = first.AreaCollider->bounds().max().x;
    for (const char* way : {"down", "up"}) {
        SCOPED_TRACE(way);
        input->press(way);
        world.advance(2.5);
        input->release(way).press("right");
        world.advance(12.0);
        input->release("right");
        EXPECT_LT(player->transform().position().x, face + 0.8f) << "the gate, not the picture, stops the player";
        const float z = std::string(way) == "down" ? kBandFront + 0.36f : kBandBack - 0.36f;
        for (const float y : {0.0f, 1.9f}) {
            const engine::Vec3 onScreen = engine::Camera::main()->worldToScreenPoint(engine::Vec3(face, y, z));
            EXPECT_GT(onScreen.x, 0.0f) << "y " << y;
            EXPECT_LT(onScreen.x, static_cast<float>(engine::Screen::width())) << "y " << y;
        }
    }
    EXPECT_EQ(waves->currentWave, 0);
}

// The picture reaches furthest at the back of the band; even there the player must stay on this side of the
// current wave's gate, or it would open behind the player and the next wave would never come.
TEST_P(LevelData, NoPlayerSlipsPastTheGateOfTheWaveInProgress) {
    clearTheWay();
    input->press("up");
    world.advance(3.0);
    input->release("up").press("right");
    world.advance(12.0);
    const game::EnemyWave& first = waves->EnemyWaves[0];
    const float gateX = first.AreaCollider->entity().transform().position().x;
    EXPECT_LT(player->transform().position().z, kBandBack + 0.1f);
    EXPECT_GT(player->transform().position().x, gateX - 0.6f) << "the player touches the gate when it opens";
    EXPECT_EQ(waves->currentWave, 0);
}

TEST_P(LevelData, AnEnemyKnockedDownAgainstAnEndWallStaysInTheLevel) {
    clearTheWay();
    engine::Entity* victim = waves->EnemyWaves[0].EnemyList[0].get();
    ASSERT_NE(victim, nullptr);
    victim->setActive(true);
    // Leaning on each end wall (a capsule radius from its face), knocked towards it.
    for (const float wallX : {kLevelStartX, kLevelEndX}) {
        SCOPED_TRACE(wallX);
        const float inward = wallX > 0.0f ? -1.0f : 1.0f;
        victim->transform().setPosition(engine::Vec3(wallX + inward * 0.37f, 0.0f, -1.2f));
        player->transform().setPosition(engine::Vec3(wallX + inward * 1.4f, 0.0f, -1.2f));
        world.advance(0.5);
        auto blow = std::make_shared<game::DamageObject>(1, player);
        blow->knockDown = true;
        blow->DefenceOverride = true;
        victim->get<game::EnemyAI>()->Hit(blow);
        float highest = 0.0f;
        for (int frame = 0; frame < 150; ++frame) {
            world.step();
            const engine::Vec3 p = victim->transform().position();
            highest = std::max(highest, p.y);
            ASSERT_GT((p.x - wallX) * inward, 0.0f) << "through the wall at frame " << frame;
        }
        EXPECT_LT(highest, 2.0f) << "the wall is not ground to climb";
        EXPECT_NEAR(victim->transform().position().y, 0.0f, 0.05f);
    }
}

TEST_P(LevelData, AHeadlessRunLogsNothing) {
    const AppRun run = runHeadless(GetParam().scene, 4.0);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.log, "");
}

TEST_P(LevelData, WavesAreTheDesignedOnesWithGatesClosedUntilTheirTurn) {
    const auto& expected = GetParam().waves;
    ASSERT_EQ(waves->EnemyWaves.size(), expected.size());
    float lastX = 1.0f;
    // Where the player comes into each wave: the spawn point, then the gate of the wave before.
    float entryX = world.scene().find<game::PlayerSpawnPoint>()->transform().position().x;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        const game::EnemyWave& w = waves->EnemyWaves[i];
        ASSERT_TRUE(w.AreaCollider);
        const engine::BoxCollider& area = *w.AreaCollider;
        EXPECT_EQ(area.enabled(), i == 0) << "only the current wave's area is a wall, later ones are off";
        EXPECT_FALSE(area.isTrigger()) << "a gate opens only once its wave is cleared";
        EXPECT_EQ(area.entity().activeSelf(), i == 0)
            << "only the current wave's area is shown to the camera";
        const float x = area.entity().transform().position().x;
        EXPECT_LT(x, lastX) << "areas run along -x";
        lastX = x;
        ASSERT_EQ(w.EnemyList.size(), expected[i].size());
        for (size_t k = 0; k < expected[i].size(); ++k) {
            const engine::Entity& e = *w.EnemyList[k];
            EXPECT_EQ(e.name(), expected[i][k]);
            EXPECT_TRUE(e.compareTag(game::Tags::Enemy));
            EXPECT_EQ(e.activeSelf(), i == 0) << "later waves wait";
            const engine::Vec3 p = e.transform().position();
            EXPECT_GT(p.z, kBandBack - 0.01f);
            EXPECT_LT(p.z, kBandFront + 0.01f);
            EXPECT_LT(p.x, 1.5f);
            EXPECT_GT(p.x, x) << "an enemy stands in its own wave's stretch or behind it";
            // Depth adds at most the band's 4 m to the distance.
            EXPECT_LE(std::abs(p.x - entryX), e.get<game::EnemyAI>()->sightDistance - 1.0f)
                << e.name() << " at " << p.x << " would not see the player come in";
        }
        entryX = x;
    }
}

/// The time between attacks on an enemy's EnemyAI, taken out of it (0 when it has none).
float takeAttackInterval(json& unit) {
    for (json& component : unit["components"])
        if (component.value("type", "") == "EnemyAI" && component.contains("attackInterval")) {
            const float interval = component["attackInterval"].get<float>();
            component.erase("attackInterval");
            return interval;
        }
    return 0.0f;
}

/// The crowd rules a level may set on its enemies' EnemyAI, taken out of it.
json takeCrowdRules(json& unit) {
    json rules = json::object();
    for (json& component : unit["components"])
        if (component.value("type", "") == "EnemyAI")
            for (const char* field : {"surroundTarget", "backAttackPace"})
                if (component.contains(field)) {
                    rules[field] = component[field];
                    component.erase(field);
                }
    return rules;
}

// A level may pace its enemies (a first street whose enemies wait longer between attacks): one factor on
// every copy's time between attacks; and it may set its crowd's rules, the same for every copy. All else
// is the template's.
TEST_P(LevelData, EnemiesAreCurrentCopiesOfTheirTemplates) {
    const json scene = readJson(std::string("scenes/") + GetParam().scene + ".json");
    ASSERT_TRUE(scene.is_object());
    int copies = 0;
    std::optional<float> pace;
    std::optional<json> crowd;
    for (const json& e : scene["entities"]) {
        if (e.value("tag", "") != game::Tags::Enemy) continue;
        const std::string kind = e["name"];
        const std::string id = e["id"];
        const std::string prefix = id.substr(0, id.size() - std::string("unit").size());
        json copy = withoutPrefix(e, prefix);
        for (const char* placed : {"name", "position", "active"}) copy.erase(placed);
        json templ = readJson("Resources/" + kind + ".json");
        templ.erase("name");
        const float interval = takeAttackInterval(copy);
        const float own = takeAttackInterval(templ);
        ASSERT_GT(own, 0.0f) << kind;
        if (!pace) pace = interval / own;
        EXPECT_NEAR(interval, own * *pace, 1e-3f) << id << ": one pace for the whole level";
        const json rules = takeCrowdRules(copy);
        if (!crowd) crowd = rules;
        EXPECT_EQ(rules, *crowd) << id << ": one set of crowd rules for the whole level";
        takeCrowdRules(templ);
        EXPECT_TRUE(copy == templ) << id << " differs from " << kind
                                   << ".json: run scripts/content/levels.py";
        ++copies;
    }
    EXPECT_GE(pace.value_or(1.0f), 1.0f) << "a level's pace only slows its enemies";
    size_t total = 0;
    for (const auto& w : GetParam().waves) total += w.size();
    EXPECT_EQ(copies, static_cast<int>(total));
}

TEST_P(LevelData, ThePlayerWalksTheWholeBandAndStaysInThePicture) {
    clearTheWay();
    const auto feetInView = [&] {
        const engine::Camera* camera = engine::Camera::main();
        return camera && engine::Camera::boxInFrustum(camera->frustumPlanes(), player->transform().position(),
                                                      engine::Vec3(0.1f));
    };
    input->press("down");
    world.advance(3.0);
    input->release("down");
    world.step(2);
    EXPECT_GT(player->transform().position().z, kBandFront - 0.1f) << "reaches the front wall";
    EXPECT_TRUE(feetInView());
    input->press("up");
    world.advance(3.5);
    input->release("up");
    world.step(2);
    EXPECT_LT(player->transform().position().z, kBandBack + 0.1f) << "reaches the back wall";
    EXPECT_TRUE(feetInView());
    input->press("left");
    world.advance(3.0);
    EXPECT_LT(player->transform().position().x, 1.7f) << "the level's start holds the player";
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelData, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(LevelData, TheGameCameraRigFollowsTheDesign) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    const auto templ = engine::Assets::tryLoad<engine::Template>(game::ResourceNames::GameCamera);
    ASSERT_TRUE(templ);
    engine::Entity* rig = world.scene().spawn(templ.get());
    ASSERT_NE(rig, nullptr);
    const auto* follow = rig->get<game::CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->DampY, 0.0f) << "the picture does not bob with jumps and knock-downs";
    EXPECT_FALSE(follow->FollowZAxis);
    EXPECT_TRUE(follow->UseWaveAreaCollider);
    engine::Camera* camera = rig->findInChildren<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    engine::Entity& cam = camera->entity();
    EXPECT_NE(&cam, rig) << "the shake moves the camera inside the rig";
    EXPECT_TRUE(cam.compareTag("MainCamera"));
    EXPECT_EQ(cam.transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_NE(cam.get<game::CamShake>(), nullptr);
    EXPECT_NE(cam.get<game::CamSlowMotionDelay>(), nullptr);

    // The framing at 16:9, the rig where it follows a player standing at x = -20 (its height does not
    // follow): a fighter of 1.8 m stands over a quarter of the picture at any depth of the band, the feet
    // in its lower third, the band's front above the bottom, and a jump's top (3.3 m) below the top but at
    // the band's very front.
    rig->transform().setPosition(engine::Vec3(-20.0f, -follow->heightOffset, follow->distanceToTarget));
    rig->transform().setRotation(game::CameraFollow::viewRotation(follow->viewAngle));
    const float h = engine::Screen::height();
    for (const float z : {kBandBack, (kBandBack + kBandFront) / 2.0f, kBandFront}) {
        SCOPED_TRACE("z " + std::to_string(z));
        const float feet = camera->worldToScreenPoint(engine::Vec3(-20.0f, 0.0f, z)).y;
        const float head = camera->worldToScreenPoint(engine::Vec3(-20.0f, 1.8f, z)).y;
        const float top = camera->worldToScreenPoint(engine::Vec3(-20.0f, 1.8f + 3.3f, z)).y;
        EXPECT_GE(head - feet, 0.25f * h);
        EXPECT_GT(feet, 0.0f);
        EXPECT_LT(feet, h / 3.0f);
        if (z < kBandFront) {
            EXPECT_LT(top, h) << "at the very front, a jump's head reaches the top edge";
        }
    }
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
}

TEST(LevelData, TheBarrelOnHarbourStreetBreaksIntoABatThePlayerTakes) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    ASSERT_TRUE(world.engine().loadSceneNow("Game"));
    world.step();
    engine::Entity* barrel = nullptr;
    for (auto* b : world.scene().findAll<game::BreakableObject>())
        if (b->entity().name() == "Barrel") barrel = &b->entity();
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->layer(), engine::Layers::byName(game::LayerNames::DestroyableObject));
    engine::Entity* player = world.scene().findWithTag(game::Tags::Player);
    ASSERT_NE(player, nullptr);
    const engine::Vec3 at = barrel->transform().position();

    auto hit = std::make_shared<game::DamageObject>(3, player);
    barrel->get<game::BreakableObject>()->Hit(hit);
    world.advance(2.5);
    game::WeaponPickup* bat = nullptr;
    for (auto* p : world.scene().findAll<game::WeaponPickup>())
        if (p->weapon && p->weapon->weaponName == "Bat") bat = p;
    ASSERT_NE(bat, nullptr) << "the barrel always drops the bat";
    const engine::Vec3 lying = bat->entity().transform().position();
    EXPECT_NEAR(lying.x, at.x, 0.3f);
    EXPECT_NEAR(lying.y, 0.0f, 0.1f) << "it lands on the pavement";

    for (game::EnemyWave& w : world.scene().find<game::EnemyWaveSystem>()->EnemyWaves)
        for (auto& e : w.EnemyList)
            if (e) e->setActive(false);
    player->transform().setPosition(lying + engine::Vec3(0.5f, 0.0f, 0.0f));
    world.step(3);
    auto* combat = player->get<game::PlayerCombat>();
    ASSERT_TRUE(combat->itemInRange) << "the bat tells the player it is in reach";
    combat->interactWithItem();
    world.advance(0.5);
    const auto held = combat->GetCurrentWeapon();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->weaponName, "Bat");
    EXPECT_EQ(held->timesToUse, 3);
    EXPECT_EQ(held->degenerateType, game::DEGENERATETYPE::DEGENERATEONHIT);
    ASSERT_TRUE(held->damageObject);
    EXPECT_EQ(held->damageObject->damage, 5);
    EXPECT_TRUE(held->damageObject->knockDown);
    EXPECT_TRUE(held->playerHand) << "the bat is in the player's hand";
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
}

void addFloor(TestWorld& world) {
    engine::Entity& floor = world.entity("Floor");
    floor.setLayer(engine::Layers::byName(game::LayerNames::Environment));
    floor.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
    floor.add<engine::BoxCollider>().setSize(engine::Vec3(40.0f, 1.0f, 8.0f));
}

engine::Entity* spawnNamed(TestWorld& world, const char* name, float x = 0.0f) {
    const auto templ = engine::Assets::tryLoad<engine::Template>(name);
    return templ ? world.scene().spawn(templ.get(), engine::Vec3(x, 0.0f, 0.0f)) : nullptr;
}

// A weapon on the pavement lies under the units' feet: they neither climb it nor kick it along.
TEST(LevelData, UnitsWalkOverALyingWeapon) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::ScriptedInput* input = engine::ScriptedInput::install();
    addFloor(world);
    engine::Entity* player = spawnNamed(world, "Rook");
    engine::Entity* pipe = spawnNamed(world, "PickupPipe", -2.0f);
    ASSERT_TRUE(player && pipe && spawnNamed(world, "InputManager") && spawnNamed(world, "GameCamera"));
    world.step(3);
    input->press("right");
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        world.step();
        highest = std::max(highest, player->transform().position().y);
    }
    EXPECT_LT(player->transform().position().x, -3.0f) << "walked past it";
    EXPECT_LT(highest, 0.03f);
    EXPECT_NEAR(pipe->transform().position().x, -2.0f, 0.01f);
}

TEST(LevelData, AThrownKnifeLandsOnTheEnemyAhead) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    addFloor(world);
    engine::Entity* player = spawnNamed(world, "Rook");
    engine::Entity* enemy = spawnNamed(world, "Thug", -4.0f);
    engine::Entity* pickup = spawnNamed(world, "PickupKnives", 5.0f);
    ASSERT_TRUE(player && enemy && pickup);
    enemy->get<game::EnemyAI>()->defendChance = 0.0f;
    world.step(3);

    auto* combat = player->get<game::PlayerCombat>();
    combat->equipWeapon(pickup->get<game::WeaponPickup>()->weapon);
    combat->currentDirection = game::DIRECTION::Right;
    combat->useCurrentWeapon();
    world.advance(1.0);
    EXPECT_EQ(enemy->get<game::HealthSystem>()->CurrentHp, 10 - 4);
    EXPECT_EQ(combat->GetCurrentWeapon()->timesToUse, 2);
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
}

// The knives lie on a pallet behind the back of the band; the player reaches them from the band.
TEST(LevelData, TheKnivesOnTheDocksPalletAreInReach) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    ASSERT_TRUE(world.engine().loadSceneNow("Level2"));
    world.step();
    game::WeaponPickup* knives = nullptr;
    for (auto* p : world.scene().findAll<game::WeaponPickup>())
        if (p->weapon && p->weapon->weaponName == "Throwing knives") knives = p;
    ASSERT_NE(knives, nullptr);
    engine::Entity* player = world.scene().findWithTag(game::Tags::Player);
    ASSERT_NE(player, nullptr);
    const engine::Vec3 at = knives->entity().transform().position();
    player->transform().setPosition(engine::Vec3(at.x, 0.0f, kBandBack));
    world.step(3);
    EXPECT_EQ(player->get<game::PlayerCombat>()->itemInRange.get(), &knives->entity());
    EXPECT_NEAR(knives->entity().transform().position().y, at.y, 0.01f) << "they stay on the pallet";
}

TEST(LevelData, AnEnemyKnockedIntoTheDocksGapIsGoneAndItsWaveGoesOn) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    ASSERT_TRUE(world.engine().loadSceneNow("Level2"));
    world.step();
    ASSERT_NE(world.scene().find<game::KillBox>(), nullptr);
    auto* waves = world.scene().find<game::EnemyWaveSystem>();
    ASSERT_NE(waves, nullptr);
    game::EnemyWave& first = waves->EnemyWaves[0];
    const size_t before = first.EnemyList.size();
    engine::Entity* victim = first.EnemyList[0].get();
    ASSERT_NE(victim, nullptr);
    const engine::Ref<engine::Entity> ref = victim;
    // Over the gap in the quay, within the walkable band.
    victim->transform().setPosition(engine::Vec3(-42.5f, 0.3f, 0.0f));
    // An enemy standing still holds its height: the first wave moves once the stage banner has gone.
    world.advance(waves->firstWaveDelay + 2.0);
    EXPECT_FALSE(ref) << "the kill box removes it";
    EXPECT_EQ(first.EnemyList.size(), before - 1) << "its wave no longer waits for it";
}

// The Docks end with the Harbourmaster: his bar comes on with his wave, goes when he falls, and his fall
// completes the level through the wave system's own path to the level-complete screen.
TEST(LevelData, TheDocksLastWaveIsTheBossAndHisFallCompletesTheLevel) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    ASSERT_TRUE(world.engine().loadSceneNow("Level2"));
    world.step();
    auto* waves = world.scene().find<game::EnemyWaveSystem>();
    engine::Entity* player = world.scene().findWithTag(game::Tags::Player);
    ASSERT_TRUE(waves && player);
    const auto bossPanelShown = [&world] {
        for (const game::BossBar* bar : world.scene().findAll<game::BossBar>())
            if (bar->panel && bar->panel->activeInHierarchy()) return true;
        return false;
    };
    // Past every gate but the last, the player starts each wave as the one before it is cleared.
    player->transform().setPosition(engine::Vec3(-60.0f, 0.0f, kBandBack + 1.0f));
    const auto beat = [](engine::Entity* enemy) {
        if (auto* ai = enemy ? enemy->get<game::EnemyAI>() : nullptr) ai->Death();
    };
    for (int w = 0; w < 3; ++w) {
        world.advance(w == 0 ? waves->firstWaveDelay + 0.5 : 0.5);
        EXPECT_FALSE(bossPanelShown()) << "wave " << w;
        for (const auto& enemy : std::vector<engine::Ref<engine::Entity>>(waves->EnemyWaves[w].EnemyList))
            beat(enemy.get());
    }
    world.advance(0.5);
    ASSERT_EQ(waves->currentWave, 3);
    ASSERT_EQ(waves->EnemyWaves[3].EnemyList.size(), 1u);
    engine::Entity* boss = waves->EnemyWaves[3].EnemyList[0].get();
    ASSERT_TRUE(boss && boss->activeInHierarchy());
    EXPECT_TRUE(bossPanelShown());
    bool named = false;
    for (const game::BossBar* bar : world.scene().findAll<game::BossBar>())
        named = named || (bar->nameField && bar->nameField->text == "HARBOURMASTER");
    EXPECT_TRUE(named);

    auto blow = std::make_shared<game::DamageObject>(1000, player);
    blow->DefenceOverride = true;
    boss->get<game::EnemyAI>()->Hit(blow);
    ASSERT_TRUE(boss->get<game::EnemyAI>()->isDead);
    world.step();
    EXPECT_FALSE(bossPanelShown()) << "gone when he falls";
    world.advance(6.0);
    const engine::Entity* complete = world.scene().findByName(game::ScreenNames::LevelComplete);
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->activeInHierarchy()) << "the level is complete";
}

}  // namespace
