// Level complete: a press counts once the screen has been seen; punch, the primary click and Return then
// lead to the selection scene once, however many presses arrive; other actions do nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/INPUTACTION.h"
#include "game/input/InputManager.h"
#include "game/ui/LevelCompleteScrn.h"
#include "support/TestWorld.h"

using game::INPUTACTION;
using game::InputManager;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {

// The fixture loads Level, puts the screen on a kept root and points it at a second scene,
// Selection. The test then follows one run through three stages: presses that come too early, a
// punch that sets leaving, and the scene change after a delay. The active scene's name tells when
// the change has happened.
class LevelCompleteScrn : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("scenes/Level.json", R"({"entities": [{"name": "Marker"}]})");
        assets.write("scenes/Selection.json", R"({"entities": [{"name": "Choice"}]})");
        world = std::make_unique<TestWorld>(
            testing_support::TestWorldOptions{.assetsRoot = assets.root(), .standardServices = true});
        input = engine::ScriptedInput::install();
        ASSERT_TRUE(world->engine().loadSceneNow("Level"));
        // The screen lives on a kept root, as the interface does.
        engine::Entity& screen = world->entity("LevelComplete");
        // The scene change would otherwise destroy the screen, and the last check reads
        // complete->leaving after it.
        world->scene().keepAcrossScenes(screen);
        complete = &screen.add<game::LevelCompleteScrn>();
        complete->selectionScene = "Selection";
        world->step();
    }

    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    engine::ScriptedInput* input = nullptr;
    game::LevelCompleteScrn* complete = nullptr;
};

TEST_F(LevelCompleteScrn, APunchOnceTheScreenHasBeenSeenLeadsToTheSelectionOnce) {
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    input->tap("return");
    world->step();
    EXPECT_FALSE(complete->leaving) << "presses as the screen fades in are left over from the fight";
    // The early presses must be dropped, not stored: leaving is still false after this wait and
    // the two other actions.
    world->advance(1.6);
    InputManager::CombatInputEvent(INPUTACTION::KICK);
    InputManager::CombatInputEvent(INPUTACTION::JUMP);
    EXPECT_FALSE(complete->leaving) << "only punch plays again";
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    EXPECT_TRUE(complete->leaving);
    world->advance(0.3);
    // A second press while leaving must neither start another change nor restart the delay; the
    // scene still changes on the first press's schedule.
    input->tap("return");
    // 0.3 + 0.4 is 0.7 s after the punch, still in Level; the next 0.3 reaches 1.0 s and
    // Selection.
    world->advance(0.4);
    EXPECT_EQ(world->engine().activeSceneName(), "Level") << "the view is covered first";
    world->advance(0.3);
    EXPECT_EQ(world->engine().activeSceneName(), "Selection");
    EXPECT_FALSE(complete->leaving);
}

}  // namespace
