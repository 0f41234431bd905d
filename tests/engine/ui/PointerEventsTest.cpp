// The UI event system: hit order, the event sequence of a press, drag and release over two targets,
// clicks, nearest handlers, simultaneous touches, buttons bound by name and blocked input.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using testing_support::TestWorld;
using namespace ui_fixture;

namespace {
using Events = std::vector<std::string>;

// Receives button calls by name.
class ButtonTarget : public Behaviour {
public:
    // A sum rather than a flag, so a call delivered twice shows up as a wrong total.
    int total = 0;
    void Add(int n) { total += n; }
};
}  // namespace

// The registered string is what a button's `method` is matched against, and scene data names the
// type as "ButtonTarget"; renaming either breaks the tests below at run time, not at compile time.
KNOCKABOUT_REFLECT(ButtonTarget, Behaviour) {
    t.method("Add", &ButtonTarget::Add);
}

TEST(PointerEvents, HitTestingGoesFrontToBack) {
    TestWorld world(withServices());
    Entity& back = canvas(world, "Back", 0);
    Entity& front = canvas(world, "Front", 5);
    Entity& under = box(world, back, "Under", {0, 0}, {100, 100});
    Entity& later = box(world, back, "Later", {0, 0}, {100, 100});
    Entity& child = box(world, under, "Child", {0, 0}, {20, 20});
    Entity& top = box(world, front, "Top", {50, 50}, {50, 50});
    Entity& disabled = box(world, front, "Disabled", {0, 0}, {40, 40});
    // Disabled, Passive and Hidden all cover (10, 10) on the front canvas. None may catch it, for
    // three different reasons: image disabled, not a pointer target, entity inactive. The hit must
    // fall through to the back canvas.
    disabled.get<Image>()->setEnabled(false);
    Entity& passive = box(world, front, "Passive", {0, 0}, {30, 30});
    passive.get<Image>()->pointerTarget = false;
    Entity& label = world.entity("Label", &front);
    label.add<UIRect>().sizeDelta = Vec2(2000.0f);
    label.add<Text>().text = "labels let pointers through";
    Entity& hidden = box(world, front, "Hidden", {0, 0}, {100, 100});
    hidden.setActive(false);

    struct Case {
        Vec2 at;
        Entity* expected;
    };
    const Case cases[] = {
        {{75, 75}, &top},    // the higher canvas wins over the earlier one
        {{10, 10}, &later},  // a later sibling is in front of an earlier one and its children
        {{150, 150}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(UiSystem::hitTest(c.at), c.expected) << c.at.x << "," << c.at.y;
    later.setActive(false);
    // With Later gone, a child is in front of its parent.
    EXPECT_EQ(UiSystem::hitTest({10, 10}), &child);
    // (45, 45) is outside Child, which ends at 20, and short of Top, which starts at 50, so Under
    // itself is hit.
    EXPECT_EQ(UiSystem::hitTest({45, 45}), &under);
}

TEST(PointerEvents, PressDragAndReleaseOverTwoTargets) {
    TestWorld world(withServices());
    Entity& root = canvas(world);
    Events events;
    Entity& a = box(world, root, "A", {0, 0}, {100, 100});
    // Both logs write to the same vector, so the order of events across the two targets is checked
    // too.
    a.add<EventLog>(&events);
    Entity& b = box(world, root, "B", {200, 0}, {100, 100});
    b.add<EventLog>(&events);
    // The hit is B's icon; its nearest handler is B.
    box(world, b, "Icon", {10, 10}, {50, 50});
    ScriptedInput* in = ScriptedInput::install();

    // Each step pairs an input with the events it must cause in one frame. The steps build on each
    // other: pointer position and button state carry over, so they cannot be reordered.
    const std::vector<std::pair<std::function<void()>, Events>> steps = {
        {[&] {
             in->setPointer({50, 50});
         },
         {"A enter"}},
        {[&] { in->press("mouse 0"); }, {"A down"}},
        {[&] {
             in->setPointer({60, 50});
         },
         {"A drag"}},
        {[&] {
             // The point is over B's icon, which covers (210, 10) to (260, 60). Hover passes to B,
             // but the drag stays with A, where the press began.
             in->setPointer({220, 20});
         },
         {"A exit", "B enter", "A drag"}},
        {[&] { in->release("mouse 0"); }, {"A up"}},  // no click: down and up were on different targets
        {[&] { in->press("mouse 0"); }, {"B down"}},
        {[&] { in->release("mouse 0"); }, {"B up", "B click"}},
        {[&] {
             // Nothing is here, so B is left, and the tap in the next step reaches nobody.
             in->setPointer({500, 500});
         },
         {"B exit"}},
        {[&] { in->tap("mouse 0"); }, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Cleared before the input, so the comparison sees this step's events only.
        events.clear();
        steps[i].first();
        world.step();
        EXPECT_EQ(events, steps[i].second) << "step " << i;
    }
    // The mouse reports pointer id -1, which keeps it apart from touches, numbered from 0 in these
    // tests.
    EXPECT_EQ(b.get<EventLog>()->last.pointerId, -1);
}

TEST(PointerEvents, TwoTouchesDriveTheirOwnTargets) {
    TestWorld world(withServices());
    Entity& root = canvas(world);
    Events events;
    Entity& stick = box(world, root, "Stick", {0, 0}, {300, 300});
    stick.add<EventLog>(&events);
    Entity& punch = box(world, root, "Punch", {1000, 0}, {200, 200});
    punch.add<EventLog>(&events);
    ScriptedInput* in = ScriptedInput::install();

    // Both fingers land in the same frame. Each sends enter before down, and the first finger's
    // events are complete before the second's begin.
    in->touchDown(0, {150, 150}).touchDown(1, {1100, 100});
    world.step();
    EXPECT_EQ(events, (Events{"Stick enter", "Stick down", "Punch enter", "Punch down"}));
    events.clear();
    // Only finger 0 moves; the finger resting on Punch must send nothing.
    in->touchMove(0, {180, 160});
    world.step();
    EXPECT_EQ(events, (Events{"Stick drag"}));
    // The delta is the movement since the last frame, (180, 160) - (150, 150), while the press
    // position keeps the starting point.
    EXPECT_EQ(stick.get<EventLog>()->last.delta, Vec2(30, 10));
    EXPECT_EQ(stick.get<EventLog>()->last.pressPosition, Vec2(150, 150));
    events.clear();
    in->touchUp(1);
    world.step();
    // A lifted finger no longer hovers, so exit follows the click; a released mouse stays over its
    // target and sends no exit.
    EXPECT_EQ(events, (Events{"Punch up", "Punch click", "Punch exit"}));
    events.clear();
    // A finger dragged off its target still sends its drag and up there.
    in->touchMove(0, {1100, 100});
    world.step();
    in->touchUp(0);
    world.step();
    EXPECT_EQ(events, (Events{"Stick exit", "Punch enter", "Stick drag", "Stick up", "Punch exit"}));
    events.clear();
    // A tap lifted within the frame it began in still clicks.
    in->touchDown(2, {1100, 100}).touchUp(2);
    world.step();
    EXPECT_EQ(events, (Events{"Punch enter", "Punch down", "Punch up", "Punch click", "Punch exit"}));
}

TEST(PointerEvents, BlockedInputLetsGoOfPressedTargets) {
    TestWorld world(withServices());
    Entity& root = canvas(world);
    Events events;
    box(world, root, "A", {0, 0}, {100, 100}).add<EventLog>(&events);
    ScriptedInput* in = ScriptedInput::install();
    in->setPointer({50, 50}).press("mouse 0");
    world.step();
    // Drops the enter and down of the press, leaving only what blocking causes.
    events.clear();
    InputSystem::current()->setBlocked(true);
    world.step();
    // The target gets its up, so it is not left pressed, but no click, although the pointer never
    // moved off it.
    EXPECT_EQ(events, (Events{"A up", "A exit"}));
}

namespace {
// A button over `e` that calls "Add" on `target` with `argument`.
Button& buttonCalling(ButtonTarget& target, Entity& e, const std::string& argument) {
    auto& button = e.add<Button>();
    // The reference is to the entity, not the behaviour; the method is found by name among what
    // the entity carries.
    button.target = Ref<Entity>(&target.entity());
    button.method = "Add";
    // Kept as text and converted to the method's parameter type at the click, so a bad value shows
    // only then.
    button.argument = argument;
    return button;
}
}  // namespace

TEST(PointerEvents, ButtonsCallAMethodByNameWithTheirArgument) {
    TestWorld world(withServices());
    Entity& root = canvas(world);
    auto& target = world.entity("Receiver").add<ButtonTarget>();
    Button& button = buttonCalling(target, box(world, root, "Button", {0, 0}, {100, 100}), "7");
    int listened = 0;
    // The listener runs in addition to the named method, so one tap must raise both counters.
    button.addListener([&] { ++listened; });
    ScriptedInput* in = ScriptedInput::install();
    in->setPointer({50, 50}).tap("mouse 0");
    world.step();
    EXPECT_EQ(target.total, 7);
    EXPECT_EQ(listened, 1);

    // Text that is not an int is reported in the log and the method is not called.
    button.argument = "seven";
    button.click();
    EXPECT_EQ(target.total, 7);
    EXPECT_TRUE(world.log().contains("Button Button: \"seven\" does not fit \"Add\""));
    button.method = "Missing";
    button.click();
    EXPECT_TRUE(world.log().contains("Receiver has no method \"Missing\""));
    // Method and argument are made valid again, so only `interactable` can keep the total at 7
    // instead of 8.
    button.interactable = false;
    button.method = "Add";
    button.argument = "1";
    button.click();
    EXPECT_EQ(target.total, 7);
}

TEST(PointerEvents, AUiTreeLoadsFromSceneData) {
    testing_support::TempAssets assets;
    assets.write("scenes/Menu.json", R"({"entities": [
      {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [640, 360], "sortOrder": 2}],
       "children": [
        {"name": "Receiver", "id": "receiver", "components": [{"type": "ButtonTarget"}]},
        {"name": "Start", "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 10],
           "sizeDelta": [100, 40]},
          {"type": "Image", "color": "#ff000080", "sprite": "ButtonBack"},
          {"type": "Button", "target": "#receiver", "method": "Add", "argument": "2"}],
         "children": [{"name": "Label", "components": [
           {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Text", "text": "Start", "fontSize": 18, "alignment": "MiddleLeft"}]}]}]}]})");
    testing_support::TestWorldOptions o = withServices();
    // The root goes into the options before the world is built from them, so that "Menu" is found
    // in the temporary folder.
    o.assetsRoot = assets.root();
    TestWorld world(o);
    ASSERT_TRUE(world.engine().loadSceneNow("Menu"));
    EXPECT_EQ(Log::dataErrorCount(), 0);
    auto e = UiSystem::elements();
    // The start image and its label; Button and ButtonTarget draw nothing.
    ASSERT_EQ(e.size(), 2u);
    // 640x360 scaled 2x to the 1280x720 screen.
    EXPECT_EQ(e[0].screenRect, (Rect{{20, 20}, {200, 80}}));
    // The last two hex digits, 80, are the alpha: 128 of 255.
    EXPECT_EQ(e[0].color, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(e[1].alignment, TextAlignment::MiddleLeft);
    EXPECT_FLOAT_EQ(e[1].fontSize, 36.0f);
    // Inside both the start image, (20, 20) to (220, 100), and its label on top, which lets the
    // pointer through to the button.
    ScriptedInput::install()->setPointer({100, 50}).tap("mouse 0");
    world.step();
    EXPECT_EQ(world.scene().find<ButtonTarget>()->total, 2);
}

// The pause menu stops the clock: pointers, clicks and keys must still come through.
TEST(PointerEvents, AStoppedClockStillDeliversPointersAndKeys) {
    TestWorld world(withServices());
    Entity& root = canvas(world);
    auto& target = world.entity("Receiver").add<ButtonTarget>();
    buttonCalling(target, box(world, root, "Resume", {0, 0}, {100, 100}), "1");
    // Scale 0 makes the frame's delta zero, so event delivery that depended on elapsed time would
    // stall here.
    Time::setTimeScale(0.0f);
    ScriptedInput* in = ScriptedInput::install();
    in->setPointer({50, 50}).tap("mouse 0").tap("escape");
    world.step();
    EXPECT_EQ(Time::delta(), 0.0f);
    EXPECT_EQ(target.total, 1);
    EXPECT_TRUE(Input::pressed("escape"));
}
