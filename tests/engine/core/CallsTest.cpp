// Calls by name: sendMessage to every receiver, delayed calls in due order, cancelling, dead targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Calls.h"
#include "engine/Reflection.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// The record shared by all receivers here; the order of its entries is the order in which the
// calls ran.
std::vector<std::string> g_log;

enum class Mood { CALM, ANGRY };

class Caller : public Behaviour {
public:
    std::string id = "c";
    void A() { g_log.push_back(id + ".A"); }
    void B() { g_log.push_back(id + ".B"); }
    void Say(std::string s) { g_log.push_back(id + ".Say " + s); }
    // Cut to an int so the entry reads "c.Hit 3" and not "c.Hit 3.000000".
    void Hit(float f) { g_log.push_back(id + ".Hit " + std::to_string(static_cast<int>(f))); }
    void Feel(Mood m) { g_log.push_back(id + (m == Mood::ANGRY ? ".ANGRY" : ".CALM")); }
};

// A derived type finds the methods its base registered.
class LoudCaller : public Caller {};

class Other : public Behaviour {
public:
    void A() { g_log.push_back("other.A"); }
};
}  // namespace

// Initialising this static does the registration before any test runs; its value is not needed.
// The names let the string "ANGRY" arrive in Feel as Mood::ANGRY.
[[maybe_unused]] static const bool moodRegistered =
    registerEnum<Mood>("Mood", {{"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY}});

KNOCKABOUT_REFLECT(Caller, Behaviour) {
    t.method("A", &Caller::A);
    t.method("B", &Caller::B);
    t.method("Say", &Caller::Say);
    t.method("Hit", &Caller::Hit);
    t.method("Feel", &Caller::Feel);
}
// Registers no method of its own: a call to "A" is found through the base type named here.
KNOCKABOUT_REFLECT(LoudCaller, Caller) {}
KNOCKABOUT_REFLECT(Other, Behaviour) {
    t.method("A", &Other::A);
}

class Calls : public ::testing::Test {
protected:
    // The log is global and outlives each test, so entries of an earlier one must go first.
    void SetUp() override { g_log.clear(); }
    // Frames of 0.1 s make the due times easy to follow: step(3) brings the clock to 0.3.
    TestWorld world{{.frameSeconds = 0.1}};
};

TEST_F(Calls, SendMessageReachesEveryComponentWithTheMethodDisabledOnesToo) {
    Entity& e = world.entity("e");
    e.add<Caller>().setEnabled(false);
    e.add<Other>();
    // A different id, or its entry could not be told from the first Caller's.
    e.add<LoudCaller>().id = "loud";
    EXPECT_EQ(sendMessage(e, "A"), 3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.A", "other.A", "loud.A"}));
}

TEST_F(Calls, ArgumentsAreConvertedOrRefused) {
    Entity& e = world.entity("e");
    e.add<Caller>();
    sendMessage(e, "Say", std::string("hi"));
    sendMessage(e, "Hit", 3);  // an int where a float is taken
    sendMessage(e, "Feel", std::string("ANGRY"));
    // This string cannot become a float, so the call is dropped and logged; Hit does not run with
    // a made-up value.
    sendMessage(e, "Hit", std::string("hard"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Say hi", "c.Hit 3", "c.ANGRY"}));
    EXPECT_TRUE(world.log().contains("call \"Hit\" on Caller of e: it takes a float, got a string"));
}

TEST_F(Calls, MissingReceiverIsQuietUnlessRequired) {
    Entity& e = world.entity("e");
    EXPECT_EQ(sendMessage(e, "Nothing"), 0);
    EXPECT_TRUE(world.log().lines().empty());
    sendMessage(e, "Nothing", {}, SendOptions::RequireReceiver);
    EXPECT_TRUE(world.log().contains("sendMessage \"Nothing\" to e: no component has that method"));
}

TEST_F(Calls, ScheduledCallsRunInDueOrderThenSchedulingOrder) {
    auto& c = world.entity("e").add<Caller>();
    c.schedule("B", 0.25f);
    c.schedule("A", 0.1f);
    c.schedule("B", 0.1f);
    // Reaches 0.1 s, where A and the second B are both due and run in the order they were
    // scheduled. The first B, though scheduled before them, is due at 0.25 and so waits for the
    // frame that reaches 0.3.
    world.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.A", "c.B"}));
    world.step(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.A", "c.B", "c.B"}));
}

TEST_F(Calls, ACallScheduledInsideThePhaseWaitsForTheNextOne) {
    struct Rescheduler : Caller {
        // Hides Caller::A, which is not virtual, so the name must be registered again for this
        // type to reach this version. With a delay of zero, a phase that also took calls added
        // while it runs would never end.
        void A() {
            Caller::A();
            schedule("A", 0.0f);
        }
    };
    [[maybe_unused]] static const bool reg = registerType<Rescheduler, Caller>(
        "Rescheduler", [](TypeBuilder<Rescheduler>& t) { t.method("A", &Rescheduler::A); });
    auto& r = world.entity("e").add<Rescheduler>();
    r.schedule("A", 0.0f);
    world.step();
    EXPECT_EQ(g_log.size(), 1u);
    world.step();
    EXPECT_EQ(g_log.size(), 2u);
}

TEST_F(Calls, CancelAndDestructionDropPendingCalls) {
    auto& c = world.entity("e").add<Caller>();
    auto& d = world.entity("f").add<Caller>();
    d.id = "d";
    c.schedule("A", 0.1f);
    c.cancelScheduled();
    d.schedule("A", 0.2f);
    world.scene().destroy(d.entity());
    // Runs past both due times, 0.1 and 0.2, so an empty log means the calls were dropped and not
    // merely late.
    world.step(3);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Calls, PostponingMovesOnlyTheOwnCallsAndKeepsTheirOrder) {
    auto& c = world.entity("e").add<Caller>();
    auto& d = world.entity("f").add<Caller>();
    d.id = "d";
    c.schedule("A", 0.1f);
    c.schedule("B", 0.2f);
    d.schedule("A", 0.25f);
    // Moves c's calls from 0.1 and 0.2 to 0.3 and 0.4, while d's stays at 0.25.
    c.postponeScheduled(0.2f);
    // A negative delay changes nothing. If it were applied, both of c's calls would be overdue and
    // run in the first step, ahead of d's.
    c.postponeScheduled(-1.0f);
    world.step(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.A", "c.A"})) << "due at 0.25 and 0.3, in due order";
    world.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.A", "c.A", "c.B"}));
}

TEST_F(Calls, ScheduledCallsRunOnDisabledBehaviours) {
    auto& c = world.entity("e").add<Caller>();
    c.schedule("A", 0.1f);
    c.setEnabled(false);
    world.step(2);
    EXPECT_EQ(g_log, std::vector<std::string>{"c.A"});
}

TEST_F(Calls, SchedulingAnUnknownMethodIsLogged) {
    auto& c = world.entity("e").add<Caller>();
    c.schedule("Missing", 0.1f);
    // The name is checked when the call is scheduled: the message is there without a step.
    EXPECT_TRUE(world.log().contains("has no method \"Missing\""));
}
