// The full bot's desperation spin: hemmed in by three enemies it punches and kicks together, paying its
// own hit points; with fewer round it fights on with its chains.
#include <gtest/gtest.h>

#include <vector>

#include "app/Bot.h"
#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/input/InputManager.h"
#include "support/TestWorld.h"

namespace {
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

struct Outcome {
    int hpLost = 0;
    int knockedDown = 0;
};

// A fighter among still thugs (placed around it, never attacking), with the bot at the keys for a second.
Outcome botAmong(const std::vector<engine::Vec3>& thugsAt) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity& floor = world.entity("Floor");
    floor.setLayer(engine::Layers::byName(game::LayerNames::Environment));
    floor.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
    floor.add<engine::BoxCollider>().setSize(engine::Vec3(40.0f, 1.0f, 8.0f));
    auto& keys = world.entity("Input").add<game::InputManager>();
    const auto spawn = [&world](const char* name, engine::Vec3 at) {
        const auto templ = engine::Assets::tryLoad<engine::Template>(name);
        return templ ? world.scene().spawn(templ.get(), at) : nullptr;
    };
    engine::Entity* fighter = spawn("Rook", engine::Vec3(0.0f));
    if (!fighter) return {};
    std::vector<engine::Entity*> thugs;
    for (const engine::Vec3& at : thugsAt) {
        engine::Entity* thug = spawn("Thug", at);
        if (!thug) return {};
        thug->get<game::EnemyAI>()->enableAI = false;
        thugs.push_back(thug);
    }
    // Past the start, which takes the touch screen for its input: the bot plays the keys.
    world.step();
    keys.UseKeyboardInput = true;
    keys.UseTouchScreenInput = false;
    app::Bot bot(1);
    if (!bot.install()) return {};
    const int hp = fighter->get<game::HealthSystem>()->CurrentHp;
    Outcome outcome;
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        bot.afterFrame(world.engine());
    }
    outcome.hpLost = hp - fighter->get<game::HealthSystem>()->CurrentHp;
    for (engine::Entity* thug : thugs) {
        const std::string_view state = thug->findInChildren<engine::Animator>()->currentState();
        if (state == "KnockDownUp" || state == "KnockDownDown" || state == "Landing" || state == "Lying")
            ++outcome.knockedDown;
    }
    return outcome;
}

TEST(BotSpin, SurroundedByThreeTheBotSpinsThemAllDownAndWithTwoItDoesNot) {
    const Outcome three = botAmong({{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.2f}, {0.1f, 0.0f, -1.1f}});
    EXPECT_EQ(three.hpLost, 3);
    EXPECT_EQ(three.knockedDown, 3);
    const Outcome two = botAmong({{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.2f}});
    EXPECT_EQ(two.hpLost, 0);
}

}  // namespace
