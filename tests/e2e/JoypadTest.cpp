// A game controller through SDL, as a player plugs one in: SDL's virtual controller stands in for the pad.
// It is plugged in and out while the game runs, its buttons and both stick axes reach the fighter through
// the default bindings, and it drives the pause menu. Two controllers are two devices: a second one joins
// player two and each moves one fighter.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../src/input/SdlInputBackend.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/WindowEvents.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/input/InputManager.h"
#include "game/ui/PauseMenu.h"
#include "support/TestWorld.h"

using game::INPUTACTION;
using game::InputManager;

namespace {

/// One SDL virtual controller with SDL's standard buttons and axes.
struct VirtualPad {
    int device = -1;
    SDL_Joystick* joystick = nullptr;

    // Describes the pad to SDL, attaches it and opens it, since a button or axis can only be set
    // through an open joystick. If opening fails the device index is kept, so detach still removes
    // the device.
    bool attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The MAX enumerators equal the number of axes and buttons, as both enums count from 0;
        // that lets button and axis pass the enum value on as the raw index.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        if (device < 0) return false;
        joystick = SDL_JoystickOpen(device);
        return joystick != nullptr;
    }
    // Closes the handle before its device goes. Both fields return to their empty values, so a
    // second call does nothing; TearDown relies on that after a test that has already unplugged.
    void detach() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        device = -1;
    }
    // Only stores the state in SDL; the game sees it when frames next pumps the events.
    void button(SDL_GameControllerButton b, bool down) const {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) const {
        SDL_JoystickSetVirtualAxis(joystick, a, value);
    }
};

class Joypad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputSystem::current()->setBackend(std::make_unique<engine::SdlInputBackend>(true));
        ASSERT_TRUE(world.engine().loadSceneNow("Game"));
        frames(2);
        manager = world.scene().find<InputManager>();
        ASSERT_NE(manager, nullptr);
        // A skip here leaves out the test body but TearDown still runs, on a pad that may never
        // have been attached.
        if (!plugIn()) GTEST_SKIP() << "SDL has no virtual controllers here: " << SDL_GetError();
    }
    void TearDown() override { unplug(); }

    /// Attaches the virtual controller; false when SDL cannot.
    bool plugIn() {
        const bool attached = first.attach();
        // SDL announces the new device through its event queue, so one frame must pass before the
        // game can know of it.
        frames(1);
        return attached;
    }
    void unplug() {
        first.detach();
        frames(1);
    }
    /// Frames as the window loop runs them: SDL's events first, then the game.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            static_cast<void>(engine::pumpWindowEvents());
            world.step();
        }
    }
    void button(SDL_GameControllerButton b, bool down) { first.button(b, down); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { first.axis(a, value); }
    /// Presses and lets go of a button of `pad` over two frames.
    void tap(const VirtualPad& pad, SDL_GameControllerButton b) {
        // The frame between press and release is needed: set and cleared before one pump, the
        // button would show no change.
        pad.button(b, true);
        frames(1);
        pad.button(b, false);
        frames(1);
    }
    void tap(SDL_GameControllerButton b) { tap(first, b); }
    [[nodiscard]] game::InputDeviceSwitch* deviceSwitch() {
        return world.scene().find<game::InputDeviceSwitch>();
    }

    testing_support::TestWorld world{{.standardServices = true}};
    InputManager* manager = nullptr;
    VirtualPad first;
    // Player one's combat actions in the order they came; the list grows until it is cleared,
    // which is done before a press that is to be measured.
    std::vector<INPUTACTION> heard;
    // Holds the last direction sent, so it goes back to zero only when a stop is sent.
    engine::Vec2 lastMove{0.0f};
    void onAction(INPUTACTION a) { heard.push_back(a); }
    void onMove(engine::Vec2 dir) { lastMove = dir; }
    // Declared after heard and lastMove, which the handlers write, so the subscriptions are made
    // last and destroyed first.
    engine::Subscription actions = InputManager::onCombatInputEvent.subscribe(this, &Joypad::onAction);
    engine::Subscription moves = InputManager::onInputEvent.subscribe(this, &Joypad::onMove);
};

TEST_F(Joypad, PluggedInWhilePlayingItsButtonsFollowTheDefaultBindings) {
    ASSERT_TRUE(engine::Input::joypadConnected()) << "the pad counts from the frame it is plugged in";
    // The first press brings the pad in; the keyboard was the device until then.
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(deviceSwitch()->currentDevice(), engine::InputDevice::Joypad);
    EXPECT_TRUE(manager->UseJoypadInput);
    const struct {
        SDL_GameControllerButton button;
        INPUTACTION action;
    } cases[] = {{SDL_CONTROLLER_BUTTON_X, INPUTACTION::PUNCH},
                 {SDL_CONTROLLER_BUTTON_Y, INPUTACTION::KICK},
                 {SDL_CONTROLLER_BUTTON_A, INPUTACTION::JUMP}};
    for (const auto& c : cases) {
        heard.clear();
        button(c.button, true);
        frames(1);
        button(c.button, false);
        frames(3);
        ASSERT_EQ(heard.size(), 1u) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(heard[0], c.action) << SDL_GameControllerGetStringForButton(c.button);
    }
    // Block is checked as a held state, so the flag is read while the button is down and again
    // after its release.
    button(SDL_CONTROLLER_BUTTON_B, true);
    frames(3);
    EXPECT_TRUE(InputManager::defendKeyDown) << "B blocks while held";
    button(SDL_CONTROLLER_BUTTON_B, false);
    frames(1);
    EXPECT_FALSE(InputManager::defendKeyDown);
}

TEST_F(Joypad, BothStickAxesAndTheDpadWalk) {
    tap(SDL_CONTROLLER_BUTTON_A);
    const Sint16 full = 32767;
    // Sint16 reaches one further down than up, yet both ends must give a direction of length 1.
    const Sint16 back = -32768;
    // A row drives either the stick or the d-pad and marks the other INVALID. SDL's vertical axis
    // grows downwards and the game's y upwards, so -32768 on LEFTY is expected as (0, 1).
    const struct {
        const char* name;
        SDL_GameControllerAxis axis;
        Sint16 value;
        SDL_GameControllerButton dpad;
        engine::Vec2 expected;
    } cases[] = {
        {"stick right", SDL_CONTROLLER_AXIS_LEFTX, full, SDL_CONTROLLER_BUTTON_INVALID, {1.0f, 0.0f}},
        {"stick left", SDL_CONTROLLER_AXIS_LEFTX, back, SDL_CONTROLLER_BUTTON_INVALID, {-1.0f, 0.0f}},
        {"stick up (into depth)",
         SDL_CONTROLLER_AXIS_LEFTY,
         back,
         SDL_CONTROLLER_BUTTON_INVALID,
         {0.0f, 1.0f}},
        {"stick down", SDL_CONTROLLER_AXIS_LEFTY, full, SDL_CONTROLLER_BUTTON_INVALID, {0.0f, -1.0f}},
        {"d-pad right", SDL_CONTROLLER_AXIS_INVALID, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1.0f, 0.0f}},
        {"d-pad up", SDL_CONTROLLER_AXIS_INVALID, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, {0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        // INVALID is -1 and no index, so it must not reach SDL.
        if (c.axis != SDL_CONTROLLER_AXIS_INVALID) axis(c.axis, c.value);
        if (c.dpad != SDL_CONTROLLER_BUTTON_INVALID) button(c.dpad, true);
        frames(2);
        EXPECT_NEAR(lastMove.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(lastMove.y, c.expected.y, 1e-4f) << c.name;
        // Back to the centre before the next row, or its direction would mix with this one.
        if (c.axis != SDL_CONTROLLER_AXIS_INVALID) axis(c.axis, 0);
        if (c.dpad != SDL_CONTROLLER_BUTTON_INVALID) button(c.dpad, false);
        frames(2);
        EXPECT_EQ(lastMove, engine::Vec2(0.0f)) << c.name << ": let go, the fighter stops";
    }
}

TEST_F(Joypad, UnpluggedItLetsGoOfWhatItHeldAndPlugsInAgain) {
    tap(SDL_CONTROLLER_BUTTON_A);
    button(SDL_CONTROLLER_BUTTON_B, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(2);
    ASSERT_TRUE(InputManager::defendKeyDown);
    // Nothing is let go first: the pad leaves with B down and the stick at full right, so the
    // releases have to come from the unplugging itself.
    unplug();
    frames(1);
    EXPECT_FALSE(engine::Input::joypadConnected());
    EXPECT_FALSE(InputManager::defendKeyDown) << "no block stuck on from a pad that is gone";
    EXPECT_EQ(lastMove, engine::Vec2(0.0f)) << "no walk stuck on either";
    ASSERT_TRUE(plugIn());
    EXPECT_TRUE(engine::Input::joypadConnected());
    heard.clear();
    tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(heard, std::vector<INPUTACTION>{INPUTACTION::PUNCH});
}

TEST_F(Joypad, StartPausesTheStickMovesTheHighlightAndAConfirms) {
    auto* menu = world.scene().find<game::PauseMenu>();
    ASSERT_NE(menu, nullptr);
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(menu->paused);
    EXPECT_EQ(menu->selected, game::PauseMenu::RESUME);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // down
    // Three frames held would move three rows if the stick were read anew each frame.
    frames(3);
    EXPECT_EQ(menu->selected, game::PauseMenu::RESTART) << "one push, one row, however long it is held";
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    frames(1);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // From RESTART, one down and two up end one row higher, on RESUME.
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(menu->selected, game::PauseMenu::RESUME);
    heard.clear();
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(menu->paused) << "A on resume goes back to the fight";
    // Gives a late jump time to arrive, since A is both confirm and jump.
    frames(2);
    EXPECT_TRUE(heard.empty()) << "the confirming press is no jump";
    EXPECT_TRUE(manager->enabled());
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(menu->paused);
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(menu->paused) << "start again resumes";
}

// Player one plays on the first controller; a punch on the second brings player two in mid-level.
class TwoJoypads : public Joypad {
protected:
    void SetUp() override {
        Joypad::SetUp();
        // A skip in the base SetUp returns only from there, so it has to be asked for again here.
        if (IsSkipped()) return;
        ASSERT_TRUE(second.attach());
        frames(1);
        // Player one claims the first controller before the second is touched, so the punch that
        // follows comes from a free one.
        tap(SDL_CONTROLLER_BUTTON_A);
        frames(1);
        heard.clear();
        tap(second, SDL_CONTROLLER_BUTTON_X);
        frames(1);
        joinHeard = heard;
        ASSERT_EQ(game::GlobalPlayerData::Player2Device, game::SecondDevice::Joypad);
        ASSERT_EQ(world.scene().findAllWithTag(game::Tags::Player).size(), 2u);
    }
    void TearDown() override {
        // The second goes first: SDL's device indexes close up when an earlier device leaves,
        // which would make the index kept here stale.
        second.detach();
        Joypad::TearDown();
    }
    void onSecondMove(engine::Vec2 dir) { secondMove = dir; }

    VirtualPad second;
    std::vector<INPUTACTION> joinHeard;
    engine::Vec2 secondMove{0.0f};
    // Players count from 0 here, so stream 1 is player two's.
    engine::Subscription secondMoves =
        InputManager::movementStream(1).subscribe(this, &TwoJoypads::onSecondMove);
};

TEST_F(TwoJoypads, EachMovesItsOwnFighterAndUnpluggingLetsGoOfOneOnly) {
    EXPECT_TRUE(manager->UseJoypadInput) << "player one keeps his controller";
    EXPECT_TRUE(joinHeard.empty()) << "the joining punch moved player one";
    // This stick stays pushed to the end, so lastMove must read (1, 0) through all that the other
    // pad does.
    first.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(2);
    EXPECT_EQ(lastMove, engine::Vec2(1.0f, 0.0f));
    EXPECT_EQ(secondMove, engine::Vec2(0.0f));
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    heard.clear();
    tap(second, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(secondMove, engine::Vec2(-1.0f, 0.0f));
    EXPECT_EQ(lastMove, engine::Vec2(1.0f, 0.0f));
    // defendHeld(1) is player two's block and defendKeyDown player one's; only the first may be
    // set.
    EXPECT_TRUE(InputManager::defendHeld(1) && !InputManager::defendKeyDown);
    EXPECT_TRUE(heard.empty()) << "player two's punch moved player one";

    second.detach();
    frames(2);
    EXPECT_EQ(secondMove, engine::Vec2(0.0f)) << "no walk stuck on from the pad that is gone";
    EXPECT_FALSE(InputManager::defendHeld(1));
    EXPECT_EQ(lastMove, engine::Vec2(1.0f, 0.0f)) << "player one walks on";

    // Plugged in again, a controller takes the freed slot and player two plays on.
    ASSERT_TRUE(second.attach());
    frames(1);
    // A direction the second pad has not used yet, so the value cannot be left over from before.
    second.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    frames(2);
    EXPECT_EQ(secondMove, engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(lastMove, engine::Vec2(1.0f, 0.0f));
}

}  // namespace
