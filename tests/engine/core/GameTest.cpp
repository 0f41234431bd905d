// The game's front door: start-up once, a hook after every scene load, shutdown after the world is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Game.h"
#include "engine/Scene.h"
#include "support/TestWorld.h"

namespace {
// A recording game and a marker behaviour append to one shared list, and its final contents prove
// the order of the game hooks. The world lives in an inner block, so its teardown has finished and
// logged before the list is compared. Scenes come from temporary JSON files whose entity names
// follow the scene name, which lets the load hook tell a built scene from an empty one.
std::vector<std::string> g_calls;

class RecordingGame : public engine::Game {
public:
    void start(engine::Engine& /*engine*/) override { g_calls.push_back("start"); }
    void sceneLoaded(engine::Engine& engine, std::string_view sceneName) override {
        // The hook sees the loaded scene's entities.
        const bool built = engine.scene().findByName(std::string(sceneName) + "-entity") != nullptr;
        g_calls.push_back("loaded " + std::string(sceneName) + (built ? " built" : " empty"));
    }
    void shutdown(engine::Engine& /*engine*/) override { g_calls.push_back("shutdown"); }
};

class Marker : public engine::Behaviour {
public:
    void onDestroy() override { g_calls.push_back("marker destroyed"); }
};

TEST(Game, HooksRunAtStartUpAfterEachLoadAndAfterTheWorldIsGone) {
    g_calls.clear();
    testing_support::TempAssets assets;
    assets.write("scenes/One.json", R"({"entities": [{"name": "One-entity"}]})");
    assets.write("scenes/Two.json", R"({"entities": [{"name": "Two-entity"}]})");
    {
        testing_support::TestWorld world({.assetsRoot = assets.root(), .game = false});
        world.engine().startGame(std::make_unique<RecordingGame>());
        ASSERT_TRUE(world.engine().loadSceneNow("One"));
        // The request is carried out during the following step, so "loaded Two built" appears
        // without a direct load call.
        world.engine().requestSceneLoad("Two");
        world.step();
        // A failed load must not call sceneLoaded; an extra "loaded Nope" entry would break the
        // final comparison.
        EXPECT_FALSE(world.engine().loadSceneNow("Nope"));
        // Added after the last successful load, so only the world's teardown destroys it, and its
        // entry must come before "shutdown".
        world.entity("kept").add<Marker>();
        world.step();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start", "loaded One built", "loaded Two built",
                                                 "marker destroyed", "shutdown"}));
}

}  // namespace
