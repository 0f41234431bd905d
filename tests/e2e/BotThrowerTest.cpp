// The full bot against the knife thrower: it blocks his knives, walks him down and hits him, and goes for
// him over a nearer enemy who is down.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/Bot.h"
#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/core/UNITSTATE.h"
#include "game/enemy/EnemyAI.h"
#include "game/input/InputManager.h"
#include "support/TestWorld.h"

namespace {
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class BotThrower : public ::testing::Test {
protected:
    std::unique_ptr<TestWorld> world;
    game::InputManager* keys = nullptr;
    engine::Entity* fighter = nullptr;
    engine::Entity* thrower = nullptr;

    void SetUp() override { build(); }

    /// A fresh world: a floor, the keys and Rook at the origin.
    void build() {
        world.reset();
        world = std::make_unique<TestWorld>(TestWorldOptions{.standardServices = true});
        engine::Entity& floor = world->entity("Floor");
        floor.setLayer(engine::Layers::byName(game::LayerNames::Environment));
        floor.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        floor.add<engine::BoxCollider>().setSize(engine::Vec3(40.0f, 1.0f, 8.0f));
        keys = &world->entity("Input").add<game::InputManager>();
        fighter = spawn("Rook", engine::Vec3(0.0f));
        ASSERT_NE(fighter, nullptr);
    }

    engine::Entity* spawn(const char* name, engine::Vec3 at) {
        const auto templ = engine::Assets::tryLoad<engine::Template>(name);
        return templ ? world->scene().spawn(templ.get(), at) : nullptr;
    }

    /// The bot at the keys for `seconds`; `eachFrame` runs after every frame, before the bot looks.
    void play(
        double seconds, const std::function<void()>& eachFrame = [] {}) {
        // Past the start, which takes the touch screen for its input: the bot plays the keys.
        world->step();
        keys->UseKeyboardInput = true;
        keys->UseTouchScreenInput = false;
        app::Bot bot(1);
        ASSERT_TRUE(bot.install());
        for (double t = 0.0; t < seconds; t += world->frameSeconds()) {
            world->step();
            eachFrame();
            bot.afterFrame(world->engine());
        }
    }

    [[nodiscard]] static int hp(const engine::Entity* unit) {
        return unit->get<game::HealthSystem>()->CurrentHp;
    }
};

TEST_F(BotThrower, BlocksHisKnivesFromAfarAndWalksHimDown) {
    // He stands 7 m ahead, where the bot walks on to (world -x), and throws as he comes in.
    thrower = spawn("Thrower", engine::Vec3(-7.0f, 0.0f, 0.0f));
    ASSERT_NE(thrower, nullptr);
    const int fighterHp = hp(fighter);
    const int throwerHp = hp(thrower);
    // He may fall and go within the time: looked at through a reference that knows.
    const engine::Ref<engine::Entity> him(thrower);
    bool hit = false;
    int hpAtFirstHit = fighterHp;
    play(8.0, [&] {
        hit = hit || !him || hp(him.get()) < throwerHp;
        if (!hit) hpAtFirstHit = hp(fighter);
    });
    EXPECT_TRUE(hit);
    // Nothing got through on the way in: his knives were blocked.
    EXPECT_EQ(hpAtFirstHit, fighterHp);
}

TEST_F(BotThrower, GoesForAThrowerLeftStandingOverANearerEnemyWhoIsDown) {
    for (const bool thugDown : {false, true}) {
        SCOPED_TRACE(thugDown);
        build();
        // The bot first walks 3 m on (world -x) out of the level's closed end behind it, to x -3.
        engine::Entity* thug = spawn("Thug", engine::Vec3(-4.5f, 0.0f, 0.0f));
        thrower = spawn("Thrower", engine::Vec3(1.5f, 0.0f, 0.0f));
        ASSERT_NE(thug, nullptr);
        ASSERT_NE(thrower, nullptr);
        for (engine::Entity* enemy : {thug, thrower}) enemy->get<game::EnemyAI>()->enableAI = false;
        play(3.0, [&] {
            // Seen lying on the ground, where his own logic would have him stand again.
            if (thugDown) thug->get<game::EnemyAI>()->enemyState = game::UNITSTATE::KNOCKDOWNGROUNDED;
        });
        const float x = fighter->transform().position().x;
        if (thugDown)
            EXPECT_GT(x, -1.0f) << "back towards the thrower";
        else
            EXPECT_LT(x, -3.0f) << "on to the thug";
    }
}

}  // namespace
