// The full bot against the Harbourmaster's slam: with street behind it, it steps back out of the slam's
// reach during the wind-up; with a wall at its back it holds its ground and blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Bot.h"
#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/UnitState.h"
#include "game/enemy/EnemyAI.h"
#include "game/input/InputManager.h"
#include "support/TestWorld.h"

namespace {
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

struct Outcome {
    bool ran = false;
    int hpLost = 0;
    /// The least distance along x between the two from the slam's hit check to its end.
    float closest = 0.0f;
    bool knockedDown = false;
};

// Rook with the boss 1.2 m in front, who starts his slam at once; the bot at the keys for a second.
// `wallBehind`: a level wall just behind the fighter.
Outcome slamAt(bool wallBehind) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    const auto solid = [&world](const char* name, const char* layer, engine::Vec3 at, engine::Vec3 size) {
        engine::Entity& e = world.entity(name);
        e.setLayer(engine::Layers::byName(layer));
        e.transform().setPosition(at);
        e.add<engine::BoxCollider>().setSize(size);
    };
    solid("Floor", game::LayerNames::Environment, engine::Vec3(0.0f, -0.5f, 0.0f),
          engine::Vec3(40.0f, 1.0f, 8.0f));
    if (wallBehind)
        solid("Wall", "LevelWalls", engine::Vec3(0.8f, 1.5f, 0.0f), engine::Vec3(0.4f, 3.0f, 8.0f));
    auto& keys = world.entity("Input").add<game::InputManager>();
    const auto spawn = [&world](const char* name, engine::Vec3 at) {
        const auto templ = engine::Assets::tryLoad<engine::Template>(name);
        return templ ? world.scene().spawn(templ.get(), at) : nullptr;
    };
    engine::Entity* fighter = spawn("Rook", engine::Vec3(0.0f));
    engine::Entity* boss = spawn("Harbourmaster", engine::Vec3(-1.2f, 0.0f, 0.0f));
    if (!fighter || !boss) return {};
    auto& ai = *boss->get<game::EnemyAI>();
    world.step();
    keys.UseKeyboardInput = true;
    keys.UseTouchScreenInput = false;
    app::Bot bot(1);
    if (!bot.install()) return {};
    // Nothing but the slam, started now; afterwards he stands still.
    ai.AttackList = {ai.AttackList.at(1)};
    ai.SetEnemyTactic(game::ENEMYTACTIC::STANDSTILL);
    ai.target = fighter;
    ai.ATTACK();
    const int hp = fighter->get<game::HealthSystem>()->CurrentHp;
    Outcome outcome{.ran = true};
    outcome.closest = std::numeric_limits<float>::max();
    bool slamOver = false;
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        bot.afterFrame(world.engine());
        // The slam comes down about 0.5 s into its 0.9 s; what comes after it does not count.
        slamOver = slamOver || ai.enemyState != game::UNITSTATE::ATTACK;
        if (!slamOver && static_cast<double>(frame) * world.frameSeconds() >= 0.48)
            outcome.closest = std::min(outcome.closest, std::abs(fighter->transform().position().x -
                                                                 boss->transform().position().x));
        const game::UNITSTATE state = fighter->get<game::UnitState>()->currentState;
        outcome.knockedDown = outcome.knockedDown || state == game::UNITSTATE::KNOCKDOWN;
    }
    outcome.hpLost = hp - fighter->get<game::HealthSystem>()->CurrentHp;
    return outcome;
}

TEST(BotBoss, TheBotStepsBackOutOfTheSlamsReachOrBlocksItWithAWallBehind) {
    const float reach = 1.6f;  // half the slam's hit box
    const Outcome open = slamAt(false);
    ASSERT_TRUE(open.ran);
    EXPECT_GT(open.closest, reach) << "out of reach by the time the slam came down";
    EXPECT_EQ(open.hpLost, 0);
    EXPECT_FALSE(open.knockedDown);

    const Outcome walled = slamAt(true);
    ASSERT_TRUE(walled.ran);
    EXPECT_LT(walled.closest, reach) << "no room: it stood its ground";
    EXPECT_FALSE(walled.knockedDown) << "and blocked";
}

}  // namespace
