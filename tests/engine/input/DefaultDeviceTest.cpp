// The device offered first: from the project setting, or found from what the machine has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

using engine::Input;
using engine::InputDevice;

namespace {
// The setting is raw JSON text with its own quotes, so a row can hold the number 3 as well as a
// name.
struct Case {
    std::string setting;  // "" for no setting at all
    bool touchScreen;
    bool joypad;
    InputDevice expected;
    bool dataError;
};
}  // namespace

TEST(DefaultDevice, FollowsTheSettingOrWhatTheMachineHas) {
    // With no setting or "auto", a touch screen comes before a joypad and a joypad before the
    // keyboard. A named device wins even when the machine lacks it. A bad value is reported and
    // then treated like "auto": 3 with a touch screen gives TouchScreen.
    const std::vector<Case> cases = {
        {"", false, false, InputDevice::Keyboard, false},
        {"", false, true, InputDevice::Joypad, false},
        {"\"auto\"", true, true, InputDevice::TouchScreen, false},
        {"\"keyboard\"", true, true, InputDevice::Keyboard, false},
        {"\"joypad\"", false, false, InputDevice::Joypad, false},
        {"\"touch\"", false, false, InputDevice::TouchScreen, false},
        {"\"mouse\"", false, false, InputDevice::Keyboard, true},
        {"3", true, false, InputDevice::TouchScreen, true},
    };
    for (const Case& c : cases) {
        testing_support::TempAssets assets;
        // An empty setting leaves out the key, giving {"input": {}}.
        const std::string input = c.setting.empty() ? "{}" : "{\"defaultDevice\": " + c.setting + "}";
        assets.write("ProjectSettings.json", "{\"input\": " + input + "}");
        testing_support::TestWorld world({.assetsRoot = assets.root(), .standardServices = true});
        // The devices are set after the world has read its settings, and the step lets a poll pick
        // them up.
        engine::ScriptedInput::install()->setTouchScreen(c.touchScreen).setJoypadConnected(c.joypad);
        world.step();
        EXPECT_EQ(Input::defaultDevice(), c.expected) << c.setting;
        EXPECT_EQ(world.log().contains("/input/defaultDevice"), c.dataError) << c.setting;
    }
}
