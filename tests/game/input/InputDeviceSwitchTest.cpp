// Device switching beside the input manager: the starting device, switching on use, a fixed setting, and
// never both the keyboard and the joypad reader on.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/Entity.h"
#include "game/core/GameNames.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/ui/UIManager.h"

using engine::InputDevice;
using engine::Vec2;
using game::InputDeviceSwitch;
using game::InputManager;

namespace {
class InputDeviceSwitchTest : public input_fixture::InputTest {
protected:
    /// The manager and the switch on one object, as the template has them, after the first frame.
    InputDeviceSwitch& rig(const std::string& setting = "auto") {
        engine::Entity& e = world.entity("InputManager");
        m = &e.add<InputManager>();
        InputDeviceSwitch& s = e.add<InputDeviceSwitch>();
        s.device = setting;
        world.step();
        return s;
    }
    /// Which of keyboard, joypad and touch are on, as "k", "j", "t".
    [[nodiscard]] std::string flags() const {
        return std::string(m->UseKeyboardInput ? "k" : "") + (m->UseJoypadInput ? "j" : "") +
               (m->UseTouchScreenInput ? "t" : "");
    }
    InputManager* m = nullptr;
};
}  // namespace

TEST_F(InputDeviceSwitchTest, StartsWithTouchThenJoypadThenKeyboardOrTheSetting) {
    struct Case {
        const char* setting;
        bool touchScreen;
        bool joypad;
        const char* expected;
    };
    const Case cases[] = {
        {"auto", true, true, "t"},     {"auto", false, true, "j"},    {"auto", false, false, "k"},
        {"keyboard", true, true, "k"}, {"joypad", false, false, "j"}, {"touch", false, true, "t"},
    };
    for (const Case& c : cases) {
        in.setTouchScreen(c.touchScreen).setJoypadConnected(c.joypad);
        InputDeviceSwitch& s = rig(c.setting);
        EXPECT_EQ(flags(), c.expected) << c.setting << " " << c.touchScreen << c.joypad;
        world.scene().destroy(s.entity());
        world.step();
    }
}

TEST_F(InputDeviceSwitchTest, SwitchesToTheDeviceInUseWithOneReaderAtATime) {
    rig();
    ASSERT_EQ(flags(), "k");
    enum class Use { Touch, Key, DriftingStick, JoypadButton, Stick, ArrowKey };
    // Starts using a device; `done` lets go of it again.
    auto act = [&](Use use, bool done) {
        switch (use) {
            case Use::Touch:
                done ? in.touchUp(0) : in.touchDown(0, {100.0f, 100.0f});
                break;
            case Use::Key:
                if (!done) in.tap("a");
                break;
            case Use::DriftingStick:
                in.setStick(done ? Vec2(0.0f) : Vec2(0.3f, 0.0f));
                break;
            case Use::JoypadButton:
                if (!done) in.tap("joystick button 7");
                break;
            case Use::Stick:
                in.setStick(done ? Vec2(0.0f) : Vec2(0.0f, 0.9f));
                break;
            case Use::ArrowKey:
                if (!done) in.tap("left");
                break;
        }
    };
    const std::pair<Use, const char*> steps[] = {
        {Use::Touch, "t"}, {Use::Key, "k"},   {Use::DriftingStick, "k"}, {Use::JoypadButton, "j"},
        {Use::Touch, "t"}, {Use::Stick, "j"}, {Use::ArrowKey, "k"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto [use, expected] = steps[i];
        act(use, false);
        world.step();
        EXPECT_EQ(flags(), expected) << "step " << i;
        act(use, true);
        world.step();
        EXPECT_EQ(flags(), expected) << "step " << i << ", let go";
    }
}

TEST_F(InputDeviceSwitchTest, KeyboardMovementIsTheFramesLastVectorWithAJoypadConnected) {
    in.setJoypadConnected(true);
    rig();
    in.tap("z");
    world.step();
    ASSERT_EQ(flags(), "k");
    in.press("left");
    EXPECT_EQ(frame().back(), "move -1.000,0.000");
}

TEST_F(InputDeviceSwitchTest, SwitchingDropsTheLeftoverMovementAndDefence) {
    rig();
    in.press("right").press("c");
    world.step();
    ASSERT_TRUE(InputManager::defendKeyDown);
    in.touchDown(0, {10.0f, 10.0f});
    world.step();
    EXPECT_EQ(flags(), "t");
    EXPECT_FALSE(InputManager::defendKeyDown);
    EXPECT_EQ(frame(), std::vector<std::string>{"move 0.000,0.000"});
}

TEST_F(InputDeviceSwitchTest, AFixedDeviceIgnoresOthersAndAnUnknownSettingSwitchesOnUse) {
    rig("touch");
    in.tap("z").tap("joystick button 0");
    world.step();
    EXPECT_EQ(flags(), "t");
    world.scene().destroy(m->entity());
    world.step();
    rig("mouse");
    EXPECT_TRUE(world.log().contains("InputDeviceSwitch on InputManager: unknown device \"mouse\""));
    in.tap("joystick button 0");
    world.step();
    EXPECT_EQ(flags(), "j");
}

TEST_F(InputDeviceSwitchTest, TheNextScenesKeyboardStartHidesTheTouchControlsLeftShown) {
    engine::Entity& screen = world.entity("Controls");
    game::UIManager& ui = world.spawnWith<game::UIManager>("UI");
    ui.UIMenus = {{game::ScreenNames::TouchScreenControls, &screen}};
    screen.setActive(false);
    in.setTouchScreen(true);
    InputDeviceSwitch& s = rig();
    // The first frame's starts come before its input is read: the touch screen is known one frame on.
    world.step();
    ASSERT_TRUE(screen.activeSelf());
    // A scene load: the interface stays, a new manager comes on a machine now without a touch screen.
    world.scene().destroy(s.entity());
    in.setTouchScreen(false);
    world.step();
    rig();
    EXPECT_EQ(flags(), "k");
    EXPECT_FALSE(screen.activeSelf());
}
