// Update order: a class's kUpdateOrder puts it before or after the others in every phase; within one
// order, behaviours keep their start order. Loaded components carry their class's order too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Reflection.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
std::vector<std::string> g_calls;

class Ticker : public Behaviour {
public:
    std::string label = "t";
    void onFixedStep() override { g_calls.push_back(label + ".fixed"); }
    void onUpdate() override { g_calls.push_back(label + ".update"); }
    void onLateUpdate() override { g_calls.push_back(label + ".late"); }
};
class EarlyTicker : public Ticker {
public:
    static constexpr int kUpdateOrder = -10;
};
// Inherits the early order.
class EarlierStill : public EarlyTicker {};
class LateTicker : public Ticker {
public:
    static constexpr int kUpdateOrder = 5;
};

template <class T>
T& ticker(TestWorld& world, const std::string& label) {
    T& t = world.entity(label).add<T>();
    t.label = label;
    return t;
}

std::vector<std::string> callsOf(const std::string& suffix) {
    std::vector<std::string> out;
    for (const std::string& c : g_calls)
        if (c.ends_with(suffix)) out.push_back(c.substr(0, c.size() - suffix.size()));
    return out;
}
}  // namespace

KNOCKABOUT_REFLECT(Ticker, Behaviour) {
    t.field("label", &Ticker::label);
}
KNOCKABOUT_REFLECT(EarlyTicker, Ticker) {}

TEST(UpdateOrder, OrderFirstThenStartOrderInEveryPhase) {
    g_calls.clear();
    TestWorld world{{.frameSeconds = 0.02}};
    EXPECT_EQ(updateOrderOf<Ticker>(), 0);
    EXPECT_EQ(updateOrderOf<EarlierStill>(), -10);
    ticker<LateTicker>(world, "late");
    ticker<Ticker>(world, "plain1");
    ticker<EarlyTicker>(world, "early1");
    ticker<Ticker>(world, "plain2");
    auto tmpl = Template::fromText(
        R"({"name": "early2", "components": [{"type": "EarlyTicker", "label": "early2"}]})", "inline.json");
    world.scene().spawn(tmpl.get());
    ticker<EarlierStill>(world, "early3");
    world.step();
    const std::vector<std::string> expected = {"early1", "early2", "early3", "plain1", "plain2", "late"};
    EXPECT_EQ(callsOf(".fixed"), expected);
    EXPECT_EQ(callsOf(".update"), expected);
    EXPECT_EQ(callsOf(".late"), expected);

    // One started later goes after the others of its order and before every later order.
    ticker<EarlyTicker>(world, "early4");
    ticker<LateTicker>(world, "late2").setEnabled(false);
    g_calls.clear();
    world.step();
    EXPECT_EQ(callsOf(".update"),
              (std::vector<std::string>{"early1", "early2", "early3", "early4", "plain1", "plain2", "late"}));
}
