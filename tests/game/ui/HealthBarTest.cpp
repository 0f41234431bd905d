// Health bars: each kind hears only its own units, the enemy bar shows the hurt enemy's name (never an
// unhurt one), an enemy at exactly 0 hides the bar 2 s later, a hide that later events do not cancel, and
// an enemy that leaves without dying takes its bar with it.
#include <gtest/gtest.h>

#include <utility>

#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyActions.h"
#include "game/ui/HealthBar.h"
#include "support/TestWorld.h"

using game::HealthSystem;

namespace {

// Tests publish a health fraction and an entity on the static HealthSystem::onHealthChange, or an
// entity on EnemyActions::OnHitTaken, and then read the bar's slider value, its name text and
// whether the slider's entity is active. The fractions are made up by the tests, so no damage has
// to be dealt. The fixture supplies a tagged player, two tagged enemies and an untagged crate, and
// bar() builds a bar of either kind. Changes show at once, while the delayed hide and the
// departure of an enemy need the world to be stepped.
class HealthBar : public ::testing::Test {
protected:
    HealthBar() {
        player.setTag("Player");
        grunt.setTag("Enemy");
        grunt.add<game::EnemyActions>().enemyName = "Grunt";
        boss.setTag("Enemy");
        boss.add<game::EnemyActions>().enemyName = "Boss";
    }
    // The kind, slider and name field are set before the world is stepped, so the bar's first
    // frame already finds them; an enemy bar comes back hidden.
    game::HealthBar& bar(bool isPlayer) {
        engine::Entity& root = world.entity(isPlayer ? "PlayerBar" : "EnemyBar");
        auto& b = root.add<game::HealthBar>();
        b.isPlayer = isPlayer;
        b.HpSlider = &world.entity("Slider", &root).add<engine::Slider>();
        b.nameField = &world.entity("Name", &root).add<engine::Text>();
        world.step();
        return b;
    }
    // Looks at the slider's entity, not the bar's own: the bar stays active while hidden and can
    // still hear the event that brings it back.
    [[nodiscard]] static bool shown(const game::HealthBar& b) { return b.HpSlider->entity().activeSelf(); }

    // Must stay the first member, since the entity references below are initialised from it in
    // declaration order.
    testing_support::TestWorld world;
    engine::Entity& player = world.entity("Player");
    engine::Entity& grunt = world.entity("Grunt");
    engine::Entity& boss = world.entity("Boss");
    engine::Entity& crate = world.entity("Crate");
};

TEST_F(HealthBar, EachBarHearsOnlyItsOwnUnits) {
    game::HealthBar& mine = bar(true);
    game::HealthBar& theirs = bar(false);
    EXPECT_TRUE(shown(mine));
    EXPECT_FALSE(shown(theirs)) << "enemy bars start hidden";
    HealthSystem::onHealthChange.publish(0.5f, &grunt);
    // The crate has no tag. Had either bar taken its 0.9, the checks for 1.0 and 0.5 below would
    // fail.
    HealthSystem::onHealthChange.publish(0.9f, &crate);
    EXPECT_FLOAT_EQ(mine.HpSlider->value, 1.0f);
    EXPECT_TRUE(shown(theirs));
    EXPECT_FLOAT_EQ(theirs.HpSlider->value, 0.5f);
    EXPECT_EQ(theirs.nameField->text, "Grunt");
    HealthSystem::onHealthChange.publish(0.25f, &player);
    EXPECT_FLOAT_EQ(mine.HpSlider->value, 0.25f);
    EXPECT_FLOAT_EQ(theirs.HpSlider->value, 0.5f);
    EXPECT_EQ(theirs.nameField->text, "Grunt");
    // A change may come without an entity; the bar has to ignore it rather than read a tag through
    // null.
    HealthSystem::onHealthChange.publish(0.3f, nullptr);
    EXPECT_FLOAT_EQ(mine.HpSlider->value, 0.25f);
}

TEST_F(HealthBar, ABossIsLeftToTheBossBar) {
    game::HealthBar& b = bar(false);
    // With this on, a bar can be opened by a hit as well as by a change, so both routes are tried
    // and isBoss has to close both.
    b.followsLastHit = true;
    boss.get<game::EnemyActions>()->isBoss = true;
    boss.add<HealthSystem>();
    HealthSystem::onHealthChange.publish(0.5f, &boss);
    game::EnemyActions::OnHitTaken.publish(&boss);
    EXPECT_FALSE(shown(b));
    HealthSystem::onHealthChange.publish(0.5f, &grunt);
    EXPECT_TRUE(shown(b)) << "ordinary enemies as before";
}

TEST_F(HealthBar, EnemiesReportingFullHitPointsAtTheirStartLeaveTheBarAsItIs) {
    game::HealthBar& b = bar(false);
    HealthSystem::onHealthChange.publish(1.0f, &grunt);
    EXPECT_FALSE(shown(b)) << "no enemy has been hurt yet";
    HealthSystem::onHealthChange.publish(0.5f, &grunt);
    // Full health from another enemy must not take over the bar: it neither replaces the 0.5 nor
    // the name.
    HealthSystem::onHealthChange.publish(1.0f, &boss);
    EXPECT_TRUE(shown(b));
    EXPECT_FLOAT_EQ(b.HpSlider->value, 0.5f);
    EXPECT_EQ(b.nameField->text, "Grunt");
}

TEST_F(HealthBar, AnEnemyAtZeroHidesTheBarTwoSecondsLaterWhateverFollows) {
    game::HealthBar& b = bar(false);
    HealthSystem::onHealthChange.publish(0.01f, &grunt);
    world.advance(2.5);
    EXPECT_TRUE(shown(b)) << "0.01 is not 0";
    // The two seconds count from here: 1.0 + 0.9 leaves the bar showing at 1.9 s, and the last 0.2
    // passes the limit at 2.1 s.
    HealthSystem::onHealthChange.publish(0.0f, &grunt);
    world.advance(1.0);
    HealthSystem::onHealthChange.publish(0.6f, &boss);
    world.advance(0.9);
    EXPECT_TRUE(shown(b));
    EXPECT_EQ(b.nameField->text, "Boss");
    world.advance(0.2);
    EXPECT_FALSE(shown(b)) << "the hide is not cancelled by the boss's change";
    EXPECT_EQ(b.nameField->text, "");
    HealthSystem::onHealthChange.publish(0.4f, &boss);
    EXPECT_TRUE(shown(b)) << "back at the next change";
}

TEST_F(HealthBar, AnEnemyBarGoesWithAnEnemyThatLeavesWithoutDying) {
    // Captureless lambdas convert to plain function pointers, which lets both ways of leaving run
    // through the same loop body.
    const std::pair<const char*, void (*)(engine::Entity&)> leavings[] = {
        {"removed, as by the kill box", [](engine::Entity& e) { e.scene().destroy(e); }},
        {"switched off", [](engine::Entity& e) { e.setActive(false); }},
    };
    // One bar serves both rounds, so the second round also shows that it recovers from the first.
    game::HealthBar& b = bar(false);
    for (const auto& [how, leave] : leavings) {
        engine::Entity& first = world.entity("Thug");
        engine::Entity& second = world.entity("Slasher");
        first.setTag("Enemy");
        second.setTag("Enemy");
        second.add<game::EnemyActions>().enemyName = "Slasher";
        HealthSystem::onHealthChange.publish(0.5f, &first);
        HealthSystem::onHealthChange.publish(0.7f, &second);
        // The first enemy leaves after the second was hurt, so the bar has already moved on and
        // must not react.
        leave(first);
        world.step(2);
        EXPECT_TRUE(shown(b)) << how << ": the bar shows the enemy hurt last, still there";
        leave(second);
        world.step(2);
        EXPECT_FALSE(shown(b)) << how;
        EXPECT_EQ(b.nameField->text, "") << how;
        HealthSystem::onHealthChange.publish(0.4f, &boss);
        EXPECT_TRUE(shown(b)) << how << ": back for the next enemy hurt";
        EXPECT_EQ(b.nameField->text, "Boss") << how;
    }
}

TEST_F(HealthBar, ABarFollowingTheLastHitShowsABlockingEnemyAndOutlastsAnEarlierDeath) {
    game::HealthBar& b = bar(false);
    boss.add<HealthSystem>();
    // The event carries no health fraction, and with followsLastHit at its default the bar does
    // not listen to it.
    game::EnemyActions::OnHitTaken.publish(&boss);
    EXPECT_FALSE(shown(b)) << "a bar that does not follow hits waits for a hurt";
    b.followsLastHit = true;
    game::EnemyActions::OnHitTaken.publish(&boss);
    EXPECT_TRUE(shown(b)) << "a blocked blow shows its enemy, unhurt";
    EXPECT_FLOAT_EQ(b.HpSlider->value, 1.0f);
    EXPECT_EQ(b.nameField->text, "Boss");

    HealthSystem::onHealthChange.publish(0.0f, &grunt);
    world.advance(1.0);
    HealthSystem::onHealthChange.publish(0.6f, &boss);
    // This is 2.5 s after the grunt's death. A bar with followsLastHit off would have hidden by
    // now, but this one moved on to the boss at 1.0 s.
    world.advance(1.5);
    EXPECT_TRUE(shown(b));
    EXPECT_EQ(b.nameField->text, "Boss");
    HealthSystem::onHealthChange.publish(0.0f, &boss);
    world.advance(2.1);
    EXPECT_FALSE(shown(b)) << "its own enemy's death still hides it";
}

TEST_F(HealthBar, ADisabledBarIgnoresChanges) {
    game::HealthBar& b = bar(false);
    // Disabled after its first frame, so a component that is already running must stop reacting
    // too.
    b.setEnabled(false);
    HealthSystem::onHealthChange.publish(0.5f, &grunt);
    EXPECT_FALSE(shown(b));
}

}  // namespace
