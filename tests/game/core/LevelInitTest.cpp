// Level start-up: the order of its steps, the music delay in scaled time, what a scene already has
// (wherever its file lists it), the messages for what is missing; and the player spawn point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ads/AdProvider.h"
#include "engine/ads/Ads.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/LevelInit.h"
#include "game/core/PlayerSpawnPoint.h"
#include "game/input/InputManager.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

using engine::Entity;
using engine::Vec3;
using testing_support::TempAssets;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace game {
namespace {

// What each step of the start-up saw, in order.
std::vector<std::string> g_steps;

// Builds one log line from the state at the moment of the call, such as "ui scale=0.5 audio". "
// audio" is added once the global audio player is set, " screen" once an object named StartScreen
// exists and is active itself.
std::string seen(const std::string& label) {
    Entity* start = engine::Engine::current().scene().findByName("StartScreen");
    // `to_string` gives "0.500000", and three characters of it make "0.5". Scales that need more
    // than one decimal would be cut short.
    return label + " scale=" + std::to_string(engine::Time::timeScale()).substr(0, 3) +
           (GlobalAudioPlayer::audioPlayer ? " audio" : "") + (start && start->activeSelf() ? " screen" : "");
}

// Put in each template: records what existed when it was created.
class StartupProbe : public engine::Behaviour {
public:
    std::string label;
    // Runs while the template is being created, so the line shows what earlier steps had already
    // finished.
    void onCreate() override { g_steps.push_back(seen(label)); }
};

// The templates below name this type and its `label` in JSON, and both are looked up through this
// registration.
KNOCKABOUT_REFLECT(StartupProbe, engine::Behaviour) {
    t.field("label", &StartupProbe::label);
}

// Records when the adverts are asked to get ready.
class RecordingAds : public engine::AdProvider {
public:
    void initialize() override { g_steps.push_back(seen("ads")); }
    // Reports the advert closed at once, so code waiting for it goes on. Calling an empty
    // `std::function` would throw, hence the check.
    void showInterstitial(std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    [[nodiscard]] bool isShowing() const override { return false; }
    void close() override {}
};

TestWorldOptions optionsFor(const TempAssets& assets) {
    TestWorldOptions options;
    options.assetsRoot = assets.root();
    options.standardServices = true;
    return options;
}

// Start-up runs while the LevelInit object is being spawned, so a test writes its assets first,
// spawns through `levelInit()` and can read `g_steps` straight away, without a step. Only the
// music needs time to pass.
class LevelInitTest : public ::testing::Test {
protected:
    // The templates are written inside the initializer of `world_`, so the files are there before
    // the world is built on their folder. This needs `assets_` declared before `world_`. `g_steps`
    // is a global and still holds the previous test's lines until cleared.
    LevelInitTest() : world_(optionsFor(writeTemplates(assets_))) {
        g_steps.clear();
        engine::Ads::setProvider(std::make_unique<RecordingAds>());
    }

    // Returns its own argument so that the call fits into the constructor's initializer.
    static const TempAssets& writeTemplates(TempAssets& assets) {
        // A scale of 0.5 and 30 frames make it visible that the settings were applied: the scale
        // appears in every recorded line.
        assets.write("Resources/GameSettings.json",
                     R"({"type": "GameSettings", "timeScale": 0.5, "framerate": 30})");
        assets.write("Resources/AudioPlayer.json", R"({"name": "AudioPlayer", "components": [
            {"type": "StartupProbe", "label": "audio"}, {"type": "AudioSource"}, {"type": "AudioPlayer"}]})");
        assets.write("Resources/InputManager.json", R"({"name": "InputManager", "components": [
            {"type": "StartupProbe", "label": "input"}, {"type": "InputManager"}]})");
        // "#start" refers to the child by its id, which links the menu called "Start" to the
        // StartScreen object that `seen()` looks for.
        assets.write("Resources/UI.json", R"({"name": "UI", "components": [
            {"type": "StartupProbe", "label": "ui"},
            {"type": "UIManager", "UIMenus": [{"UI_Name": "Start", "UI_Gameobject": "#start"}]}],
            "children": [{"name": "StartScreen", "id": "start"}]})");
        assets.write("Resources/GameCamera.json", R"({"name": "GameCamera", "components": [
            {"type": "StartupProbe", "label": "camera"}, {"type": "CameraFollow"}]})");
        return assets;
    }

    // A scene entity with a LevelInit configured by `configure` before it is created.
    LevelInit& levelInit(const std::string& fields) {
        // `fields` is pasted in right after the type, so it must begin with a comma: `,
        // "playMusic": true` gives `{"type": "LevelInit", "playMusic": true}`. An empty string
        // leaves the type alone.
        const auto templ = engine::Template::fromText(
            R"({"name": "Level", "components": [{"type": "LevelInit")" + fields + "}]}",
            "Resources/Level.json");
        Entity* level = world_.scene().spawn(templ.get());
        return *level->get<LevelInit>();
    }

    // Judged by an object named "Music" being in the scene, not by any sound.
    [[nodiscard]] bool musicPlaying() { return world_.scene().findByName("Music") != nullptr; }

    TempAssets assets_;
    TestWorld world_;
};

// Begins with a comma, as `levelInit()` needs. It does not mention `playMusic`, yet music is
// expected with these flags, so the tests count on that field being on by default.
constexpr const char* kAllFlags =
    R"(, "createUI": true, "createInputManager": true, "createAudioPlayer": true, "createGameCamera": true,
       "showMenuAtStart": "Start")";

TEST_F(LevelInitTest, StartsUpInOrderUnderTheSettingsTimeScale) {
    levelInit(kAllFlags);
    // The first line already has the 0.5 scale, so the settings come before any template. It lacks
    // " audio" because the player is not yet set when its own probe runs. " screen" appears only
    // in the last line: the start screen is shown after the camera is made and before the adverts
    // get ready.
    const std::vector<std::string> expected = {"audio scale=0.5", "input scale=0.5 audio",
                                               "ui scale=0.5 audio", "camera scale=0.5 audio",
                                               "ads scale=0.5 audio screen"};
    EXPECT_EQ(g_steps, expected);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
}

TEST_F(LevelInitTest, MusicStartsAfterOneSecondOfGameTimeSoTwoRealSecondsAtHalfSpeed) {
    levelInit(kAllFlags);
    // At half speed 1.9 s is 0.95 s of game time, just short of the one-second delay; the further
    // 0.2 s brings it to 1.05 s.
    world_.advance(1.9);
    EXPECT_FALSE(musicPlaying());
    world_.advance(0.2);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(LevelInitTest, MusicOnlyWhenItCreatedTheAudioPlayer) {
    levelInit(R"(, "playMusic": true)");
    // 3 s at half speed is 1.5 s of game time, well past the music delay, so silence here means
    // the music was never started.
    world_.advance(3.0);
    EXPECT_FALSE(musicPlaying()) << "no audio player asked for";

    // Added before the second LevelInit is spawned, which must find it and leave its own template
    // unused despite the flag.
    Entity& existing = world_.entity("ScenePlayer");
    existing.add<AudioPlayer>();
    levelInit(R"(, "createAudioPlayer": true)");
    world_.advance(3.0);
    EXPECT_EQ(world_.scene().findAll<AudioPlayer>().size(), 1u) << "the scene's own player is kept";
    EXPECT_FALSE(musicPlaying());
}

TEST_F(LevelInitTest, NoFlagsCreatesNothingButStillAppliesSettingsShowsTheScreenAndReadiesAds) {
    world_.scene().spawn(engine::Assets::load<engine::Template>("UI").get());
    // Spawning the interface by hand has just recorded a "ui" line. Clearing it leaves only what
    // LevelInit itself does.
    g_steps.clear();
    levelInit(R"(, "showMenuAtStart": "Start")");
    EXPECT_EQ(g_steps, std::vector<std::string>{"ads scale=0.5 screen"});
    EXPECT_EQ(world_.scene().find<InputManager>(), nullptr);
}

TEST_F(LevelInitTest, AStartScreenWithoutAnInterfaceIsLoggedAndStartUpGoesOn) {
    levelInit(R"(, "showMenuAtStart": "Start")");
    EXPECT_EQ(world_.log().count("no UIManager to show the start screen \"Start\""), 1);
    // The adverts come after the start screen, so their line proves that start-up went on past the
    // missing interface.
    EXPECT_EQ(g_steps, std::vector<std::string>{"ads scale=0.5"});
}

TEST_F(LevelInitTest, TheInterfaceOfAnEarlierLevelIsKeptAndNotCreatedAgain) {
    // Both levels get the same text with every flag set, so each would create an interface if none
    // were left over from the level before.
    const std::string level =
        std::string(R"({"entities": [{"name": "Level", "components": [{"type": "LevelInit")") + kAllFlags +
        "}]}]}";
    assets_.write("scenes/Level1.json", level);
    assets_.write("scenes/Level2.json", level);
    ASSERT_TRUE(world_.engine().loadSceneNow("Level1"));
    world_.step();
    ASSERT_TRUE(world_.engine().loadSceneNow("Level2"));
    world_.step();
    // The interface survives the change of scene. The first level's audio player and input manager
    // do not, so the new ones are again the only ones.
    EXPECT_EQ(world_.scene().findAll<UIManager>().size(), 1u);
    EXPECT_EQ(world_.scene().findAll<AudioPlayer>().size(), 1u) << "created again for the new level";
    EXPECT_EQ(world_.scene().findAll<InputManager>().size(), 1u);
    // `g_steps` is not cleared between the two loads, so this counts the interfaces made over both
    // start-ups.
    EXPECT_EQ(std::count_if(g_steps.begin(), g_steps.end(),
                            [](const std::string& s) { return s.starts_with("ui"); }),
              1);
}

// A scene that brings its own audio player, input manager, interface and camera keeps them alone, and the
// start screen shows on its interface, wherever the scene lists them against its start-up object.
TEST_F(LevelInitTest, TheScenesOwnGlobalObjectsAreKeptWhateverTheirOrderInItsFile) {
    const std::string level =
        std::string(R"({"name": "Level", "components": [{"type": "LevelInit")") + kAllFlags + "}]}";
    // None of these objects carries a StartupProbe, so any probe line must come from a template.
    // The screen is inactive in the file, and finding it active later means that LevelInit showed
    // it.
    const std::string own = R"(
        {"name": "OwnAudio", "components": [{"type": "AudioSource"}, {"type": "AudioPlayer"}]},
        {"name": "OwnInput", "components": [{"type": "InputManager"}]},
        {"name": "OwnUI", "components": [{"type": "UIManager", "UIMenus": [{"UI_Name": "Start", "UI_Gameobject": "#start"}]}],
         "children": [{"name": "StartScreen", "id": "start", "active": false}]},
        {"name": "OwnCamera", "components": [{"type": "CameraFollow"}]})";
    // Start-up must see the scene's objects even when they stand after it in the file; the second
    // order covers that.
    const std::pair<const char*, std::string> orders[] = {{"listed before", own + ", " + level},
                                                          {"listed after", level + ", " + own}};
    for (const auto& [order, entities] : orders) {
        assets_.write("scenes/Own.json", R"({"entities": [)" + entities + "]}");
        g_steps.clear();
        ASSERT_TRUE(world_.engine().loadSceneNow("Own")) << order;
        world_.step();
        // Only the adverts' line may appear. Any other label would mean that a template was used
        // although the scene brought its own object.
        EXPECT_EQ(std::count_if(g_steps.begin(), g_steps.end(),
                                [](const std::string& step) { return !step.starts_with("ads"); }),
                  0)
            << order << ": nothing made from a template";
        EXPECT_EQ(world_.scene().findAll<AudioPlayer>().size(), 1u) << order;
        EXPECT_EQ(world_.scene().findAll<InputManager>().size(), 1u) << order;
        EXPECT_EQ(world_.scene().findAll<UIManager>().size(), 1u) << order;
        ASSERT_NE(world_.scene().findByName("StartScreen"), nullptr);
        // `activeInHierarchy` also requires the parent interface to be active, not just the
        // screen.
        EXPECT_TRUE(world_.scene().findByName("StartScreen")->activeInHierarchy()) << order;
        world_.advance(3.0);
        EXPECT_FALSE(musicPlaying()) << order << ": the scene's own player plays no level music";
        // The interface outlives the scene; the next order's file brings its own again.
        world_.scene().destroy(*world_.scene().findByName("OwnUI"));
        world_.step();
    }
}

// A world whose assets hold neither the settings nor any template.
class LevelInitBareTest : public ::testing::Test {
protected:
    // Nothing is ever written to `empty_`, so every load by name fails. It is declared before
    // `world_`, which takes its root folder.
    LevelInitBareTest() : world_(optionsFor(empty_)) {
        g_steps.clear();
        engine::Ads::setProvider(std::make_unique<RecordingAds>());
    }
    TempAssets empty_;
    TestWorld world_;
};

TEST_F(LevelInitBareTest, MissingSettingsAndTemplatesAreLoggedOnceEachAndTheRestRuns) {
    // 0.8 differs from the 0.5 of the other fixture's settings and from normal speed, so a
    // start-up that reset the scale would show.
    engine::Time::setTimeScale(0.8f);
    const auto templ = engine::Template::fromText(
        std::string(R"({"name": "Level", "components": [{"type": "LevelInit")") + kAllFlags + "}]}",
        "Level.json");
    world_.scene().spawn(templ.get());
    for (const char* name : {"AudioPlayer", "InputManager", "UI", "GameCamera"})
        EXPECT_EQ(world_.log().count(std::string("no template \"") + name + "\" to create"), 1) << name;
    EXPECT_EQ(world_.log().count("no \"GameSettings\" asset"), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f) << "left as it was";
    // No probe ran and neither " audio" nor " screen" is present, yet the adverts were still
    // readied.
    EXPECT_EQ(g_steps, std::vector<std::string>{"ads scale=0.8"});
}

class PlayerSpawnPointTest : public ::testing::Test {
protected:
    // Here the files are written after the world is built. That is early enough, as the templates
    // are loaded by name only later, inside the tests.
    PlayerSpawnPointTest() : world_(optionsFor(assets_)) {
        // The position of 9, 9, 9 is there to be overridden by the spawn point, while the 90
        // degree turn has to survive.
        assets_.write("Resources/Hero.json",
                      R"({"name": "Hero", "position": [9, 9, 9], "rotation": [0, 90, 0]})");
        assets_.write("Resources/Default.json", R"({"name": "Stand-in"})");
    }

    // With `withDefault` the field "@Default" names the template written above; without it the
    // field is left out and stays unset. The player is created during the spawn, so no step is
    // needed before looking for it.
    Entity* spawnAt(Vec3 where, bool withDefault) {
        const auto templ = engine::Template::fromText(
            std::string(R"({"name": "Spawn", "components": [{"type": "PlayerSpawnPoint")") +
                (withDefault ? R"(, "defaultPlayerPrefab": "@Default")" : "") + "}]}",
            "Resources/Spawn.json");
        Entity* point = world_.scene().spawn(templ.get(), where);
        return point;
    }

    TempAssets assets_;
    TestWorld world_;
};

TEST_F(PlayerSpawnPointTest, TheChosenCharacterStandsAtThePointWithItsTemplateRotation) {
    GlobalPlayerData::Player1Prefab = engine::Assets::load<engine::Template>("Hero");
    spawnAt(Vec3(1.0f, 0.0f, 2.0f), true);
    Entity* hero = world_.scene().findByName("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().position(), Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_NEAR(hero->transform().yawDegrees(), 90.0f, 1e-3f);
    // A chosen character replaces the default; the two must not both appear.
    EXPECT_EQ(world_.scene().findByName("Stand-in"), nullptr);
}

// Relies on `Player1Prefab` being empty when the test begins.
TEST_F(PlayerSpawnPointTest, WithoutAChoiceTheDefaultElseAMessage) {
    spawnAt(Vec3(3.0f, 0.0f, 0.0f), true);
    ASSERT_NE(world_.scene().findByName("Stand-in"), nullptr);
    EXPECT_EQ(world_.scene().findByName("Stand-in")->transform().position(), Vec3(3.0f, 0.0f, 0.0f));
    spawnAt(Vec3(0.0f), false);
    // The message is matched as written, including its double space.
    EXPECT_EQ(world_.log().count("Please assign a default player prefab in the  playerSpawnPoint"), 1);
}

}  // namespace
}  // namespace game
