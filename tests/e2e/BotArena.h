// A small arena for the full bot: a floor 40 m by 8, the keys, and Rook at the origin; tests spawn enemies
// and let the bot play.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Bot.h"
#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/input/InputManager.h"
#include "support/TestWorld.h"

namespace testing_support {

class BotArena : public ::testing::Test {
protected:
    std::unique_ptr<TestWorld> world;
    game::InputManager* keys = nullptr;
    engine::Entity* fighter = nullptr;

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
        double seconds, const std::function<void()>& eachFrame = [] {}, uint64_t seed = 1) {
        // Past the start, which takes the touch screen for its input: the bot plays the keys.
        world->step();
        keys->UseKeyboardInput = true;
        keys->UseTouchScreenInput = false;
        app::Bot bot(seed);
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

}  // namespace testing_support
