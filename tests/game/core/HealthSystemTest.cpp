// Hit points: the values the change event carries, "Death" at zero, invulnerability, healing, and a unit
// with no maximum at all.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Reflection.h"
#include "game/core/HealthSystem.h"
#include "support/TestWorld.h"

using game::HealthSystem;
using testing_support::TestWorld;

namespace {
// Counts the "Death" messages its object gets.
class HealthDeathCounter : public engine::Behaviour {
public:
    int deaths = 0;
    void Death() { ++deaths; }
};

// Records every health change it hears.
struct HealthListener {
    // The fraction left and the object it belongs to, in the order heard.
    std::vector<std::pair<float, engine::Entity*>> heard;
    void on(float percentage, engine::Entity* go) { heard.emplace_back(percentage, go); }
};

// The subscription is declared after the listener it points to. Members are destroyed in reverse
// order, so the listener outlives it.
class HealthSystemTest : public ::testing::Test {
protected:
    // The fields are set after `add` but before any step, which is early enough for the starting
    // value published in the first step to use them. Each call points `deaths` at the newest
    // unit's counter.
    HealthSystem& unit(int maxHp, int currentHp, bool invulnerable = false) {
        engine::Entity& e = world.entity("Unit");
        deaths = &e.add<HealthDeathCounter>();
        auto& h = e.add<HealthSystem>();
        h.MaxHp = maxHp;
        h.CurrentHp = currentHp;
        h.invulnerable = invulnerable;
        return h;
    }

    TestWorld world;
    HealthListener listener;
    // The event belongs to the class, not to one unit, so this listener hears every unit in the
    // world and the tests check the sender too.
    engine::Subscription subscription =
        HealthSystem::onHealthChange.subscribe(&listener, &HealthListener::on);
    HealthDeathCounter* deaths = nullptr;
};
}  // namespace

// Registers the method under its name, which is how a "Death" message finds it.
KNOCKABOUT_REFLECT(HealthDeathCounter, engine::Behaviour) {
    t.method("Death", &HealthDeathCounter::Death);
}

TEST_F(HealthSystemTest, PublishesTheStartingValueBeforeTheFirstFrame) {
    HealthSystem& h = unit(20, 15);
    world.step();
    ASSERT_EQ(listener.heard.size(), 1u);
    // 15 of 20 points is 0.75.
    EXPECT_FLOAT_EQ(listener.heard[0].first, 0.75f);
    EXPECT_EQ(listener.heard[0].second, &h.entity());
}

TEST_F(HealthSystemTest, ChangesPublishTheFractionLeftAndDeathComesAtZero) {
    struct Case {
        const char* what;
        int current;
        bool invulnerable;
        bool heal;
        int amount;
        int expectedHp;
        float expectedFraction;
        int expectedDeaths;
    };
    // Results are held between 0 and the maximum of 20: 20 - 50 gives 0, 15 + 10 gives 20, and 10
    // - (-30) gives 20. An invulnerable unit loses nothing but still publishes its unchanged
    // fraction.
    const Case cases[] = {
        {"damage", 20, false, false, 5, 15, 0.75f, 0},
        {"overkill", 20, false, false, 50, 0, 0.0f, 1},
        {"invulnerable", 20, true, false, 5, 20, 1.0f, 0},
        {"heal to the top", 15, false, true, 10, 20, 1.0f, 0},
        {"negative damage heals", 10, false, false, -30, 20, 1.0f, 0},
        {"hit while at zero dies again", 0, false, false, 1, 0, 0.0f, 1},
    };
    for (const Case& c : cases) {
        HealthSystem& h = unit(20, c.current, c.invulnerable);
        world.step();
        // Drops the starting value that the step has just published, so the one event counted
        // below comes from the call under test. Units of earlier cases are still in the world and
        // must stay silent.
        listener.heard.clear();
        if (c.heal)
            h.AddHealth(c.amount);
        else
            h.SubstractHealth(c.amount);
        EXPECT_EQ(h.CurrentHp, c.expectedHp) << c.what;
        EXPECT_EQ(deaths->deaths, c.expectedDeaths) << c.what;
        // An assertion that stops the test, since the next lines index the first entry.
        ASSERT_EQ(listener.heard.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(listener.heard[0].first, c.expectedFraction) << c.what;
        EXPECT_EQ(listener.heard[0].second, &h.entity()) << c.what;
    }
}

// With a maximum of 0 the fraction would be 0 / 0; it must come out as 0, as a NaN would fail the
// comparison. The three events are the starting value, the heal and the damage, and only one of
// them brings a death.
TEST_F(HealthSystemTest, NoMaximumPublishesZeroAndDies) {
    HealthSystem& h = unit(0, 0);
    world.step();
    h.AddHealth(5);
    h.SubstractHealth(1);
    EXPECT_EQ(h.CurrentHp, 0);
    EXPECT_EQ(deaths->deaths, 1);
    ASSERT_EQ(listener.heard.size(), 3u);
    for (const auto& [fraction, go] : listener.heard) EXPECT_EQ(fraction, 0.0f);
}
