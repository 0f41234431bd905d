// The boss bar: hidden until a boss is on, then his name in capitals and his hit points; an ordinary enemy
// never shows on it, and it goes when the boss falls or leaves.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/ui/BossBar.h"
#include "support/TestWorld.h"

namespace {

// Wires a boss bar to a panel with a slider and a name text, then switches enemies on and off
// around it. The bar sits on an entity of its own, outside the panel, so hiding the panel does not
// switch off the component that has to show it again. Enemies are created inactive, and a test
// activates one to bring it into the fight.
class BossBar : public ::testing::Test {
protected:
    BossBar() {
        engine::Entity& root = world.entity("BossHUD");
        engine::Entity& panel = world.entity("Panel", &root);
        bar.panel = &panel;
        bar.HpSlider = &world.entity("Slider", &panel).add<engine::Slider>();
        bar.nameField = &world.entity("Name", &panel).add<engine::Text>();
    }
    game::EnemyAI& enemy(const char* name, bool boss) {
        engine::Entity& e = world.entity(name);
        e.setTag("Enemy");
        e.setActive(false);
        auto& health = e.add<game::HealthSystem>();
        health.MaxHp = 40;
        health.CurrentHp = 40;
        auto& ai = e.add<game::EnemyAI>();
        ai.enemyName = name;
        ai.isBoss = boss;
        return ai;
    }
    [[nodiscard]] bool shown() const { return bar.panel->activeSelf(); }

    testing_support::TestWorld world;
    // This initialiser uses the world and the constructor's body uses the bar, so the world has to
    // be declared before it.
    game::BossBar& bar = world.entity("Bar").add<game::BossBar>();
};

TEST_F(BossBar, ShowsTheBossFromHisWavesStartUntilHeFalls) {
    game::EnemyAI& grunt = enemy("Grunt", false);
    game::EnemyAI& boss = enemy("Harbourmaster", true);
    world.step();
    EXPECT_FALSE(shown()) << "hidden until a boss is on";
    grunt.entity().setActive(true);
    world.step(2);
    EXPECT_FALSE(shown()) << "an ordinary enemy has no place on it";
    boss.entity().setActive(true);
    world.step(2);
    ASSERT_TRUE(shown());
    EXPECT_EQ(bar.nameField->text, "HARBOURMASTER");
    EXPECT_FLOAT_EQ(bar.HpSlider->value, 1.0f);
    // 10 off 40 leaves 30, and the slider shows the fraction: 30 / 40 = 0.75.
    boss.entity().get<game::HealthSystem>()->SubstractHealth(10);
    world.step();
    EXPECT_FLOAT_EQ(bar.HpSlider->value, 0.75f);
    boss.Death();
    world.step();
    EXPECT_FALSE(shown()) << "gone when he falls";
}

TEST_F(BossBar, GoesWithABossThatLeavesWithoutFalling) {
    game::EnemyAI& boss = enemy("Harbourmaster", true);
    boss.entity().setActive(true);
    world.step(2);
    ASSERT_TRUE(shown());
    // Death() is not called here, so the bar has to notice that its boss is gone. The reference
    // must not be used after the steps below.
    boss.entity().scene().destroy(boss.entity());
    world.step(2);
    EXPECT_FALSE(shown());
}

}  // namespace
