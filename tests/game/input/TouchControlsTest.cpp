// The on-screen joystick and buttons driven through the UI's pointer events: the knob kept within its
// radius, the movement vector, the return to the centre, and the action and defend buttons (a quick tap
// too).
#include <gtest/gtest.h>

#include <cmath>

#include "InputFixture.h"
#include "engine/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/input/UIButton.h"
#include "game/input/UIJoystick.h"

using engine::Vec2;
using game::InputManager;
using game::UIButton;
using game::UIJoystick;

namespace {
class TouchControlsTest : public input_fixture::InputTest {
protected:
    void SetUp() override {
        ui = &world.entity("Controls");
        ui->add<engine::Canvas>();
        m = &manager(false, false);
    }
    /// A hit rectangle with its bottom-left corner at `min` (canvas units) under `parent`.
    engine::Entity& box(engine::Entity& parent, const std::string& name, Vec2 min, Vec2 size) {
        engine::Entity& e = world.entity(name, &parent);
        auto& r = e.add<engine::UIRect>();
        r.anchorMin = r.anchorMax = r.pivot = Vec2(0.0f);
        r.anchoredPosition = min;
        r.sizeDelta = size;
        e.add<engine::Image>();
        return e;
    }
    /// A joystick base of 200 x 200 centred on (200, 200) and its knob, made under the canvas at the
    /// base's centre so the joystick has to adopt it.
    UIJoystick& joystick() {
        engine::Entity& base = box(*ui, "Base", {100.0f, 100.0f}, {200.0f, 200.0f});
        engine::Entity& knob = world.entity("Knob", ui);
        auto& r = knob.add<engine::UIRect>();
        // Centre anchors: its anchored position is then its offset from the centre of whatever holds it.
        r.anchoredPosition = Vec2(200.0f) - Vec2(640.0f, 360.0f);
        r.sizeDelta = Vec2(50.0f);
        knob.add<engine::Image>();
        base.setActive(false);
        auto& stick = base.add<UIJoystick>();
        stick.handle = &r;
        knob_ = &r;
        base.setActive(true);
        return stick;
    }
    [[nodiscard]] Vec2 knob() const { return knob_->anchoredPosition; }

    engine::Entity* ui = nullptr;
    InputManager* m = nullptr;
    engine::UIRect* knob_ = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
}  // namespace

TEST_F(TouchControlsTest, JoystickKnobStaysWithinItsRadiusAndGivesTheDirection) {
    UIJoystick& stick = joystick();
    EXPECT_EQ(knob_->parentRect(), stick.entity().get<engine::UIRect>());
    expectNear(knob(), Vec2(0.0f), "adopted at the centre");
    in.touchDown(0, {300.0f, 200.0f});
    world.step();
    expectNear(knob(), {40.0f, 0.0f}, "100 to the right");
    expectNear(m->dir, {1.0f, 0.0f}, "dir");
    expectNear(stick.Coordinates(), {1.0f, 0.0f}, "coordinates");
    in.touchMove(0, {200.0f, 220.0f});
    world.step();
    expectNear(knob(), {0.0f, 20.0f}, "20 up");
    expectNear(m->dir, {0.0f, 1.0f}, "a short deflection still gives a unit vector");
    expectNear(stick.Coordinates(), {0.0f, 0.5f}, "coordinates");
    EXPECT_EQ(log.lines.back(), "move 0.000,1.000");
}

TEST_F(TouchControlsTest, ReleasedKnobEasesBackUntilANewTouch) {
    joystick();
    in.touchDown(0, {300.0f, 200.0f});
    world.step();
    in.touchUp(0);
    // Pointer events come before updates: the return starts in the release frame itself.
    world.step();
    const float factor = 1.0f - 8.0f * static_cast<float>(world.frameSeconds());
    expectNear(knob(), {40.0f * factor, 0.0f}, "one return step");
    expectNear(m->dir, {0.0f, 0.0f}, "dir after release");
    world.step(5);
    expectNear(knob(), {40.0f * std::pow(factor, 6.0f), 0.0f}, "six return steps");
    EXPECT_EQ(log.lines.back(), "move 0.000,0.000");
    in.touchDown(1, {200.0f, 150.0f});
    world.step();
    const Vec2 held = knob();
    world.step(3);
    expectNear(knob(), held, "a new touch stops the return");
    expectNear(m->dir, {0.0f, -1.0f}, "new direction");
}

TEST_F(TouchControlsTest, ButtonsPublishTheirActionsAndTheDefendButtonHoldsTheFlag) {
    UIButton& punch = box(*ui, "Punch", {1000.0f, 0.0f}, {100.0f, 100.0f}).add<UIButton>();
    punch.actionDown = game::INPUTACTION::PUNCH;
    UIButton& defend = box(*ui, "Defend", {1100.0f, 0.0f}, {100.0f, 100.0f}).add<UIButton>();
    defend.updateEveryFrame = true;
    in.touchDown(0, {1050.0f, 50.0f}).touchDown(1, {1150.0f, 50.0f});
    world.step();
    EXPECT_EQ(log.actions(), (std::vector<std::string>{"PUNCH", "NONE"}));
    for (int i = 0; i < 3; ++i) {
        InputManager::defendKeyDown = false;
        world.step();
        EXPECT_TRUE(InputManager::defendKeyDown) << "frame " << i;
    }
    log.lines.clear();
    in.touchUp(0).touchUp(1);
    world.step();
    EXPECT_EQ(log.actions(), (std::vector<std::string>{"NONE", "NONE"}));
    world.step();
    EXPECT_FALSE(InputManager::defendKeyDown);
    in.touchDown(2, {1150.0f, 50.0f}).touchUp(2);
    world.step();
    EXPECT_TRUE(InputManager::defendKeyDown) << "a tap lifted within its frame blocks for that frame";
    world.step();
    EXPECT_FALSE(InputManager::defendKeyDown);
}

TEST_F(TouchControlsTest, JoystickServesTheNextManagerAndAReturnNeverOvershoots) {
    UIJoystick& stick = joystick();
    // The controls outlive a scene load with the interface; the next level brings its own manager.
    world.scene().destroy(m->entity());
    world.step();
    InputManager& next = world.spawnWith<InputManager>("NextManager");
    in.touchDown(0, {200.0f, 300.0f});
    world.step();
    expectNear(next.dir, {0.0f, 1.0f}, "the new manager's dir");
    // A return step longer than the way back (a long frame) stops at the centre.
    stick.autoReturnSpeed = 100.0f;
    in.touchUp(0);
    world.step();
    expectNear(knob(), {0.0f, 0.0f}, "back at the centre");
}
