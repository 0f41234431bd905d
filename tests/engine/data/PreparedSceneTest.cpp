// Scenes prepared ahead: what loads is what the file says when it loads, built as an unprepared load
// builds it, and its problems are told once, at the load, as without preparing.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>

#include "core/BackgroundTask.h"
#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/StateHash.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {

/// Holds a template, as a spawner does.
class Dispenser : public Behaviour {
public:
    // Lets a scene or template name another template, so the tests can build chains of assets that
    // name assets.
    std::shared_ptr<Template> item;
};

// Returns once the background thread has done everything handed to it so far: it works in order.
void waitForBackgroundWork() {
    std::promise<void> reached;
    // The job refers to a local variable, so this function must not return before the job has run;
    // the wait below sees to that.
    BackgroundWorker::post([&reached] { reached.set_value(); });
    reached.get_future().wait();
}

// Only the name varies, so two scenes from here differ in length by exactly the difference of
// their names. The child gives the load a hierarchy to rebuild.
std::string sceneNamed(const std::string& entity) {
    return R"({"entities": [{"name": ")" + entity +
           R"(", "position": [1, 2, 3], "children": [{"name": "Child"}]}]})";
}

TEST(PreparedScene, LoadsAsAnUnpreparedLoadDoes) {
    TempAssets assets;
    assets.write("scenes/Next.json", sceneNamed("Crate"));
    assets.write("scenes/Other.json", sceneNamed("Barrel"));
    TestWorld plain({.assetsRoot = assets.root()});
    ASSERT_TRUE(plain.engine().loadSceneNow("Next"));
    // The yardstick: the hash of the same file loaded in a world that prepared nothing.
    const uint64_t expected = stateHash(plain.scene());

    TestWorld world({.assetsRoot = assets.root()});
    world.engine().prepareScene("Next");
    world.step();
    // Unlike loadSceneNow, a request isn't carried out at once; the step after it does the load,
    // so the hash must be taken after that step.
    world.engine().requestSceneLoad("Next");
    world.step();
    EXPECT_EQ(stateHash(world.scene()), expected);
    ASSERT_TRUE(world.scene().findByName("Crate"));

    // Prepared, then another scene asked for: the other loads.
    world.engine().prepareScene("Next");
    ASSERT_TRUE(world.engine().loadSceneNow("Other"));
    EXPECT_TRUE(world.scene().findByName("Barrel"));
    EXPECT_FALSE(world.scene().findByName("Crate"));
    // Scene problems are logged with their path, so no line with "scenes/" means that neither load
    // nor the unused preparation complained.
    EXPECT_EQ(world.log().count("scenes/"), 0);
}

TEST(PreparedScene, AFileChangedAfterItWasPreparedIsReadAgain) {
    TempAssets assets;
    assets.write("scenes/Next.json", sceneNamed("Before"));
    TestWorld world({.assetsRoot = assets.root()});
    world.engine().prepareScene("Next");
    // Makes sure the old text has been read before the file changes. Without the wait, the
    // background thread might read the new text first and the test would pass without trying the
    // case it is for.
    waitForBackgroundWork();
    // Longer, so the change shows even where file times are coarse.
    assets.write("scenes/Next.json", sceneNamed("AfterTheEdit"));
    ASSERT_TRUE(world.engine().loadSceneNow("Next"));
    EXPECT_TRUE(world.scene().findByName("AfterTheEdit"));
    EXPECT_FALSE(world.scene().findByName("Before"));
}

TEST(PreparedScene, TheAssetsItNamesAreLoadedBeforeTheSceneIs) {
    TempAssets assets;
    assets.write("Audio/Beep.sound.json", R"({"duration": 0.1})");
    assets.write(
        "scenes/Next.json",
        R"({"entities": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "@Beep"}]}]})");
    TestWorld world({.assetsRoot = assets.root()});
    world.engine().prepareScene("Next");
    waitForBackgroundWork();
    // Waiting covers the background thread's part only; the step gives the engine its turn before
    // the file goes.
    world.step();
    // Gone from the disk, yet the scene finds it: it was loaded while the scene was prepared.
    std::filesystem::remove(assets.root() + "/Audio/Beep.sound.json");
    // With the sound's file removed, a load that went to the disk for it would leave the clip
    // empty and log a problem about Beep.
    ASSERT_TRUE(world.engine().loadSceneNow("Next"));
    Entity* speaker = world.scene().findByName("Speaker");
    ASSERT_TRUE(speaker);
    EXPECT_TRUE(speaker->get<AudioSource>()->clip);
    EXPECT_EQ(world.log().count("Beep"), 0);
}

TEST(PreparedScene, WhatItsTemplatesNameIsLoadedAheadToo) {
    TempAssets assets;
    assets.write("Audio/Beep.sound.json", R"({"duration": 0.1})");
    assets.write("Resources/Speaker.json",
                 R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "@Beep"}]})");
    assets.write("Resources/Spawner.json",
                 R"({"name": "Spawner", "components": [{"type": "Dispenser", "item": "@Speaker"}]})");
    // The chain runs from Hall to Spawner to Speaker to Beep. The scene itself names just Spawner;
    // the rest can be found only by looking inside each template.
    assets.write(
        "scenes/Next.json",
        R"({"entities": [{"name": "Hall", "components": [{"type": "Dispenser", "item": "@Spawner"}]}]})");
    TestWorld world({.assetsRoot = assets.root()});
    world.engine().prepareScene("Next");
    waitForBackgroundWork();
    // What a template names isn't known until that template is loaded, so a chain may need more
    // frames than the single step that is enough for a sound named by the scene.
    for (int frame = 0; frame < 4; ++frame) world.step();
    // Two templates deep, and gone from the disk, yet found: both were loaded while the scene was prepared.
    std::filesystem::remove(assets.root() + "/Audio/Beep.sound.json");
    std::filesystem::remove(assets.root() + "/Resources/Speaker.json");
    ASSERT_TRUE(world.engine().loadSceneNow("Next"));
    // Its file is gone, so this finds Speaker only if it is already in memory.
    const auto speaker = Assets::tryLoad<Template>("Speaker");
    ASSERT_TRUE(speaker);
    Entity* spoken = world.scene().spawn(speaker.get());
    ASSERT_TRUE(spoken);
    // The spawned copy must have its sound too: having the template loaded doesn't by itself show
    // that Beep was.
    EXPECT_TRUE(spoken->get<AudioSource>()->clip);
    EXPECT_EQ(world.log().count("Beep"), 0);
}

TEST(PreparedScene, ASceneStartsPreparingTheOneItNamesBeforeItIsBuilt) {
    TempAssets assets;
    assets.write("Audio/Beep.sound.json", R"({"duration": 0.1})");
    assets.write("scenes/Menu.json", R"({"prepare": "Next", "entities": [{"name": "Title"}]})");
    assets.write(
        "scenes/Next.json",
        R"({"entities": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "@Beep"}]}]})");
    TestWorld world({.assetsRoot = assets.root()});
    // Nothing here calls prepareScene; the "prepare" key in Menu is what starts the work on Next.
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    EXPECT_TRUE(world.scene().findByName("Title"));
    waitForBackgroundWork();
    world.step();
    std::filesystem::remove(assets.root() + "/Audio/Beep.sound.json");
    ASSERT_TRUE(world.engine().loadSceneNow("Next"));
    Entity* speaker = world.scene().findByName("Speaker");
    ASSERT_TRUE(speaker);
    EXPECT_TRUE(speaker->get<AudioSource>()->clip) << "its assets were loaded as the menu played";
    EXPECT_EQ(world.log().count("scenes/"), 0);

    // A number in place of a name: the mistake is logged at its own path, and the scene still
    // loads.
    assets.write("scenes/Odd.json", R"({"prepare": 3, "entities": []})");
    ASSERT_TRUE(world.engine().loadSceneNow("Odd"));
    EXPECT_EQ(world.log().count("scenes/Odd.json: /prepare: expected the name of a scene"), 1);
}

TEST(PreparedScene, ProblemsAreToldOnceAtTheLoad) {
    TempAssets assets;
    assets.write("scenes/Broken.json", R"({"entities": [{"name": "A")");
    assets.write("scenes/Odd.json", R"({"entities": [{"name": "A", "colour": 3}]})");
    TestWorld world({.assetsRoot = assets.root()});
    // One name for each way to fail: cut-off JSON, an unknown key, a name with a path separator
    // and a file that isn't there.
    for (const char* name : {"Broken", "Odd", "../Odd", "Missing"}) world.engine().prepareScene(name);
    // Asked for a second time, yet the load below must report its problem once, not once per
    // preparation.
    world.engine().prepareScene("Broken");
    EXPECT_EQ(world.log().count("scenes/"), 0) << "preparing tells nothing";
    ASSERT_TRUE(world.engine().loadSceneNow("Broken"));
    EXPECT_EQ(world.log().count("scenes/Broken.json: malformed JSON"), 1);
    // Prepared again right before its load, since other scenes have been prepared and loaded in
    // between.
    world.engine().prepareScene("Odd");
    ASSERT_TRUE(world.engine().loadSceneNow("Odd"));
    EXPECT_EQ(world.log().count("scenes/Odd.json: /entities/0/colour: unknown entity key"), 1);
}

}  // namespace

// Without this field the "item" key would be refused as unknown, and the chain of templates would
// end at the scene.
KNOCKABOUT_REFLECT(Dispenser, engine::Behaviour) {
    t.field("item", &Dispenser::item);
}
