// The frame order and the lifecycle order, recorded by behaviours and services that log their calls.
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

class Recorder : public Behaviour {
public:
    // Hooks that run inside add() on an active entity still log under "r", since the caller can
    // set the label only afterwards.
    std::string label = "r";
    void onCreate() override { g_calls.push_back(label + ".create"); }
    void onEnable() override { g_calls.push_back(label + ".enable"); }
    void onStart() override { g_calls.push_back(label + ".start"); }
    void onFixedStep() override { g_calls.push_back(label + ".fixed"); }
    void onUpdate() override { g_calls.push_back(label + ".update"); }
    void onLateUpdate() override { g_calls.push_back(label + ".late"); }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
    // Called by name through schedule(), which is why it is registered with the reflection block
    // below.
    void Ping() { g_calls.push_back(label + ".delayed"); }
    Routine everyFrame() {
        while (true) {
            // The wait comes before the log entry, so starting the routine records nothing; the
            // first entry comes from a resume by the frame.
            co_await nextFrame();
            g_calls.push_back(label + ".routine");
        }
    }
    Routine atEnd() {
        while (true) {
            co_await endOfFrame();
            g_calls.push_back(label + ".endOfFrame");
        }
    }
};

// Uses only onUpdate, so it must not be called in the other phases.
class UpdateOnly : public Behaviour {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// Services that only record when the frame calls them.
void installRecordingServices(Engine& engine) {
    struct Physics : PhysicsService {
        void step(float) override { g_calls.push_back("physics"); }
        void dispatchTriggers() override { g_calls.push_back("triggers"); }
    };
    struct Input : InputService {
        void poll() override { g_calls.push_back("input"); }
    };
    struct Ui : UiService {
        void dispatchPointerEvents() override { g_calls.push_back("ui"); }
    };
    struct Animation : AnimationService {
        void advance(float) override { g_calls.push_back("animators"); }
    };
    struct Render : RenderService {
        void render() override { g_calls.push_back("render"); }
    };
    struct Audio : AudioService {
        void update(float) override { g_calls.push_back("audio"); }
    };
    engine.setPhysics(std::make_unique<Physics>());
    engine.setInput(std::make_unique<Input>());
    engine.setUi(std::make_unique<Ui>());
    engine.setAnimation(std::make_unique<Animation>());
    engine.setRender(std::make_unique<Render>());
    engine.setAudio(std::make_unique<Audio>());
}

Recorder& recorder(TestWorld& world, const std::string& label, Entity* parent = nullptr) {
    auto& r = world.entity(label, parent).add<Recorder>();
    // Creation hooks have already run by now on an active entity, so a test that compares names
    // must clear g_calls after calling this.
    r.label = label;
    return r;
}
}  // namespace

// The label becomes settable from template JSON, and Ping can be found by its name.
KNOCKABOUT_REFLECT(Recorder, Behaviour) {
    t.field("label", &Recorder::label);
    t.method("Ping", &Recorder::Ping);
}

class Lifecycle : public ::testing::Test {
protected:
    // The world member is built before SetUp runs, so this also drops anything logged while
    // building it.
    void SetUp() override { g_calls.clear(); }
    // At 0.02 s a frame holds exactly one fixed step, which is why the frame order test expects a
    // single "a.fixed".
    TestWorld world{{.frameSeconds = 0.02}};
};

TEST_F(Lifecycle, FrameRunsItsStepsInOrder) {
    installRecordingServices(world.engine());
    // Label set before creation hooks would run: build the entity inactive, then activate.
    Entity& e = world.entity("a");
    e.setActive(false);
    auto& r = e.add<Recorder>();
    r.label = "a";
    e.setActive(true);
    // Uses up onStart, so that the recorded frame below holds only what repeats in every frame.
    world.step();  // start-up frame
    r.startRoutine(r.everyFrame());
    r.startRoutine(r.atEnd());
    // A zero delay still does not call Ping here: it runs in the next frame, after the updates and
    // before the routines.
    r.schedule("Ping", 0.0f);
    g_calls.clear();
    world.step();
    // Behaviours take their fixed step before physics does, and triggers follow the physics step.
    // Input is polled before pointer events, and both come before onUpdate, so updates see this
    // frame's input. Animators advance before onLateUpdate, which can then adjust the animated
    // result before rendering. Routines waiting for the end of the frame resume after render and
    // audio.
    const std::vector<std::string> expected = {"a.fixed",  "physics",   "triggers",    "input",     "ui",
                                               "a.update", "a.delayed", "a.routine",   "animators", "a.late",
                                               "render",   "audio",     "a.endOfFrame"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(Lifecycle, CreationGoesParentFirstAndStartPrecedesFirstUpdate) {
    // The hooks log "p" and "c" rather than "r", so the label fields are filled in from the JSON
    // before onCreate runs.
    auto tmpl = Template::fromText(R"({"name": "p", "components": [{"type": "Recorder", "label": "p"}],
            "children": [{"name": "c", "components": [{"type": "Recorder", "label": "c"}]}]})",
                                   "inline.json");
    world.scene().spawn(tmpl.get());
    // The parent gets both create and enable before the child gets its create. No onStart is
    // logged yet, since that waits for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.create", "p.enable", "c.create", "c.enable"}));
    g_calls.clear();
    world.step();
    ASSERT_GE(g_calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 2),
              (std::vector<std::string>{"p.start", "c.start"}));
    // Fixed steps come after starts and before updates.
    EXPECT_EQ(g_calls[2], "p.fixed");
}

TEST_F(Lifecycle, DisablingAndDestructionGoChildrenFirst) {
    Recorder& parent = recorder(world, "p");
    recorder(world, "c", &parent.entity());
    world.step();
    g_calls.clear();
    parent.entity().setActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable", "p.disable"}));
    // Activated again so that the destruction below has something to disable; the clear that
    // follows drops the enable entries.
    parent.entity().setActive(true);
    g_calls.clear();
    world.scene().destroy(parent.entity());
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // Taken after destroy() was called: the component is still alive, and the Ref must turn empty
    // only once the frame has ended.
    Ref<Recorder> ref(&parent);
    world.step();
    std::vector<std::string> teardown;
    // The dying entities still get their fixed steps and updates in this frame, so those entries
    // are filtered out.
    for (auto& c : g_calls)
        if (c.ends_with("disable") || c.ends_with("destroy")) teardown.push_back(c);
    // The whole tree is disabled before anything in it is destroyed; the two hooks are not paired
    // entity by entity.
    EXPECT_EQ(teardown, (std::vector<std::string>{"c.disable", "p.disable", "c.destroy", "p.destroy"}));
    EXPECT_FALSE(ref) << "a Ref reads as empty after the frame";
}

TEST_F(Lifecycle, DestroyedEntityStaysAliveUntilEndOfFrame) {
    Recorder& r = recorder(world, "a");
    world.step();
    world.scene().destroy(r.entity());
    EXPECT_TRUE(r.entity().markedForDestroy());
    // A fresh entity carries the tag "Untagged", and lookups keep finding it while it is only
    // marked for destruction.
    EXPECT_EQ(world.scene().findWithTag("Untagged"), &r.entity());
    g_calls.clear();
    world.step();
    EXPECT_EQ(g_calls.front(), "a.fixed") << "updates still reach it in the frame it is destroyed";
    EXPECT_EQ(world.scene().findWithTag("Untagged"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Recorder& r = recorder(world, "a");
    Ref<Entity> e(&r.entity());
    world.scene().destroy(r.entity(), 0.1f);
    // Four frames of 0.02 s make 0.08 s, short of the 0.1 s delay; two more make 0.12 s. The fifth
    // frame lands on 0.1 itself, where rounding could decide, so nothing is checked there.
    world.step(4);
    EXPECT_TRUE(e);
    world.step(2);
    EXPECT_FALSE(e);
}

TEST_F(Lifecycle, SpawnedDuringAWalkIsNotVisitedByIt) {
    struct Spawner : Behaviour {
        int updates = 0;
        void onUpdate() override {
            // The counter lets only the first update spawn, so the second frame adds no further
            // entity and find() has one UpdateOnly to return.
            if (updates++ == 0) entity().scene().createEntity("spawned").add<UpdateOnly>();
        }
    };
    world.entity("s").add<Spawner>();
    world.step();
    auto* spawned = world.scene().find<UpdateOnly>();
    ASSERT_NE(spawned, nullptr);
    // The new entity exists by the end of the frame that spawned it, but its first update belongs
    // to the next frame.
    EXPECT_EQ(spawned->updates, 0);
    world.step();
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(Lifecycle, OnlyOverriddenPhasesAreUsedAndDisabledBehavioursSkipped) {
    auto& u = world.entity("u").add<UpdateOnly>();
    // An exact match: overriding onUpdate alone must set that phase and no other.
    EXPECT_EQ(u.phases(), kPhaseUpdate);
    world.step(2);
    EXPECT_EQ(u.updates, 2);
    u.setEnabled(false);
    world.step();
    EXPECT_EQ(u.updates, 2);
    u.setEnabled(true);
    world.step();
    EXPECT_EQ(u.updates, 3);
}

TEST_F(Lifecycle, InactiveEntityWaitsForCreateAndStart) {
    Entity& e = world.entity("a");
    e.setActive(false);
    auto& r = e.add<Recorder>();
    r.label = "a";
    world.step();
    // Adding a component to an inactive entity runs no hook at all, not even onCreate, however
    // many frames pass.
    EXPECT_TRUE(g_calls.empty());
    e.setActive(true);
    world.step();
    ASSERT_GE(g_calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 3),
              (std::vector<std::string>{"a.create", "a.enable", "a.start"}));
}

TEST_F(Lifecycle, KeptRootsSurviveSceneLoadsAndOthersAreUnloaded) {
    testing_support::TempAssets assets;
    assets.write("scenes/One.json", R"({"entities": [{"name": "one"}]})");
    assets.write("scenes/Two.json", R"({"entities": [{"name": "two"}]})");
    TestWorld w({.assetsRoot = assets.root()});
    ASSERT_TRUE(w.engine().loadSceneNow("One"));
    Entity& kept = w.entity("kept");
    w.scene().keepAcrossScenes(kept);
    // Replaced by the request on the next line before the frame gets to it.
    w.engine().requestSceneLoad("Nope");
    w.engine().requestSceneLoad("Two");
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "Two") << "the last request of a frame wins";
    // "one" belongs to the unloaded scene, while "kept" stays because it was registered as a root
    // to keep.
    EXPECT_EQ(w.scene().findByName("one"), nullptr);
    EXPECT_NE(w.scene().findByName("two"), nullptr);
    EXPECT_NE(w.scene().findByName("kept"), nullptr);
    w.engine().requestSceneLoad("Nope");
    w.step();
    EXPECT_EQ(w.engine().activeSceneName(), "Two") << "an unknown scene leaves the current one";
    EXPECT_TRUE(w.log().contains("Scene \"Nope\" not found"));
}

TEST_F(Lifecycle, LoadingASceneNowFromInsideAFrameWaitsForItsEnd) {
    testing_support::TempAssets assets;
    assets.write("scenes/One.json", R"({"entities": [{"name": "one"}]})");
    struct Loader : Behaviour {
        bool loaded = false;
        void onUpdate() override {
            if (!loaded) loaded = Engine::current().loadSceneNow("One");
            // Still here: the unload waits for the end of the frame.
            entity().setName("still here");
        }
    };
    TestWorld w({.assetsRoot = assets.root()});
    // The load destroys the Loader at the end of the frame, so the test watches it through a Ref,
    // which reads as empty then; a plain reference would dangle.
    Ref<Loader> loader(&w.entity("loader").add<Loader>());
    w.step();
    EXPECT_FALSE(loader);
    EXPECT_NE(w.scene().findByName("one"), nullptr);
}

TEST_F(Lifecycle, ClockAdvancesWithTimeScaleAndFixedSteps) {
    TestWorld w({.frameSeconds = 0.05});
    Time::setTimeScale(0.5f);
    w.step(4);
    const Clock& c = w.engine().clock();
    // Four frames of 0.05 s at half speed give 4 * 0.05 * 0.5 = 0.1 s of game time, while real
    // time ignores the scale and reaches 0.2 s.
    EXPECT_NEAR(c.gameTime, 0.1, 1e-9);
    EXPECT_NEAR(c.realTime, 0.2, 1e-9);
    EXPECT_EQ(c.frameCount, 4u);
    // Fixed steps follow game time: 0.1 s holds five steps of 0.02 s.
    EXPECT_EQ(c.fixedStepCount, 5u);
    w.engine().frame(5.0);
    EXPECT_NEAR(c.unscaledDelta, 1.0 / 3.0, 1e-6) << "a long hitch is clamped";
    // The clamped third of a second is about 0.167 s of game time at half speed, which has room
    // for eight steps of 0.02 s.
    EXPECT_LE(c.fixedStepCount, 5u + 8u);
}
