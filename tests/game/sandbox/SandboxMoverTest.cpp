// The sandbox player, loaded from the Sandbox scene as the app loads it.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

namespace {

// Reads the player's x before any key goes down, then holds right and space together for half a
// second: 4 m/s x 0.5 s gives the 2 m expected, and no error may be logged on the way.
TEST(SandboxMover, ArrowKeysMoveThePlayer) {
    testing_support::TestWorld world({.standardServices = true});
    ASSERT_TRUE(world.engine().loadSceneNow("Sandbox"));
    engine::Entity* player = world.scene().findByName("Player");
    ASSERT_TRUE(player);
    const float startX = player->transform().position().x;
    engine::ScriptedInput::install()->press("right").press("space");
    world.advance(0.5);
    EXPECT_NEAR(player->transform().position().x - startX, 2.0f, 0.1f) << "4 m/s to the right";
    EXPECT_EQ(world.log().count("error"), 0);
}

}  // namespace
