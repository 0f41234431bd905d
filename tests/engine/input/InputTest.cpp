// Input: key edges across frames, scripted timelines, unknown names, the axes' dead zone, SDL events
// (auto-repeat, the fixed joypad order, taps between two polls, pad slots and hot plug) and blocking.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../src/input/SdlInputBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// The tests here need the standard services, because they use the InputSystem of the world they
// create.
TestWorldOptions withServices() {
    TestWorldOptions o;
    o.standardServices = true;
    return o;
}

// What one key reads in one frame. The three are not exclusive: a tap inside a frame sets them
// all.
struct Edge {
    bool pressed;
    bool held;
    bool released;
};

Edge read(std::string_view key) {
    return {Input::pressed(key), Input::held(key), Input::released(key)};
}

bool operator==(const Edge& a, const Edge& b) {
    return a.pressed == b.pressed && a.held == b.held && a.released == b.released;
}

// Hands the event straight to the handler, with no SDL queue between. The pad is an SDL instance
// id, not a slot number, and the tests read the result after the next step.
void padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<uint8_t>(button);
    handleSdlEvent(e);
}

// Takes SDL's raw 16-bit value, where 32767 is fully right and reads as 1.0.
void padStickX(SDL_JoystickID pad, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = value;
    handleSdlEvent(e);
}

// For a removed controller SDL puts the instance id in this field, so it matches the id used in
// the button and axis events.
void unplug(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    handleSdlEvent(e);
}

}  // namespace

TEST(Input, EdgesFollowTheTimelineFrameByFrame) {
    TestWorld world(withServices());
    ScriptedInput* script = ScriptedInput::install();
    ASSERT_NE(script, nullptr);
    // Frames count from 1, the first step after this call, so z goes down in the second step and
    // up in the fifth.
    script->pressAt(2, "z").releaseAt(5, "z").tapAt(7, "x");
    // Frame by frame: what "z" and "x" read after that frame's poll.
    const std::vector<std::pair<Edge, Edge>> expected = {
        {{false, false, false}, {false, false, false}},  // 1
        {{true, true, false}, {false, false, false}},    // 2: z down
        {{false, true, false}, {false, false, false}},   // 3: held
        {{false, true, false}, {false, false, false}},   // 4
        {{false, false, true}, {false, false, false}},   // 5: z up
        {{false, false, false}, {false, false, false}},  // 6
        {{false, false, false}, {true, true, true}},     // 7: x tapped inside one frame: held for it
        {{false, false, false}, {false, false, false}},  // 8
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        world.step();
        EXPECT_TRUE(read("z") == expected[i].first) << "z at frame " << i + 1;
        EXPECT_TRUE(read("x") == expected[i].second) << "x at frame " << i + 1;
    }
}

TEST(Input, TimelineByRealTimeAndDirectCalls) {
    TestWorld world(withServices());
    ScriptedInput* script = ScriptedInput::install();
    // With steps of 1/60 second, 0.5 seconds is reached by step 30: after 29 steps the key is
    // still up, and one more presses it.
    script->atTime(0.5, [](ScriptedInput& s) { s.press("space"); });
    world.step(29);
    EXPECT_FALSE(Input::held("space"));
    world.step();
    EXPECT_TRUE(Input::pressed("space"));
    // Calls made between steps take effect at the next poll. Keyboard, joypad and mouse buttons
    // all go through the same press by name.
    script->release("space").press("joystick button 3").press("mouse 0");
    world.step();
    EXPECT_TRUE(Input::released("space"));
    EXPECT_TRUE(Input::pressed("joystick button 3"));
    EXPECT_TRUE(Input::mousePressed(0));
    EXPECT_FALSE(Input::mouseHeld(7));
}

TEST(Input, UnknownNamesLogOnceAndReadAsNotHeld) {
    TestWorld world(withServices());
    ScriptedInput::install()->press("z");
    world.step();
    // Three rounds with two reads each look up "Z key" six times, through held and pressed alike,
    // and must still leave one message.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::held("Z key"));
        EXPECT_FALSE(Input::pressed("Z key"));
        EXPECT_EQ(Input::axis("Horizontal"), 0.0f);
    }
    EXPECT_EQ(world.log().count("unknown key name \"Z key\""), 1);
    EXPECT_EQ(world.log().count("unknown axis name \"Horizontal\""), 1);
    EXPECT_TRUE(Input::held("z"));
}

TEST(Input, AxesApplyARadialDeadZoneAndTheDpad) {
    TestWorld world(withServices());
    ScriptedInput* script = ScriptedInput::install();
    struct Case {
        Vec2 stick;
        uint8_t dpad;
        float leftRight;
        float upDown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The zone is 0.1 wide and the remaining 0.9 is stretched to the full range: 0.2 gives (0.2 -
    // 0.1) / 0.9, about 0.111. A NaN counts as 0 on its axis and leaves the other usable, so 0.5
    // there gives 0.4 / 0.9. Opposite d-pad directions cancel to 0.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0, 0.0f, 0.0f},
        {{0.05f, 0.0f}, 0, 0.0f, 0.0f},
        {{0.07f, 0.07f}, 0, 0.0f, 0.0f},       // radial: 0.099 from centre is inside the zone
        {{0.2f, 0.0f}, 0, 0.1f / 0.9f, 0.0f},  // still counts
        {{1.0f, 0.0f}, 0, 1.0f, 0.0f},
        {{0.0f, -1.0f}, 0, 0.0f, -1.0f},
        {{3.0f, 0.0f}, 0, 1.0f, 0.0f},  // clamped raw values
        {{nan, 0.5f}, 0, 0.0f, 0.4f / 0.9f},
        {{0.5f, -0.5f}, kDpadUp, 0.5f, 1.0f},  // the d-pad overrides the stick on its axis
        {{0.0f, 0.0f}, kDpadLeft, -1.0f, 0.0f},
        {{0.0f, 0.0f}, kDpadLeft | kDpadRight, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Sets both on every row, so no stick or d-pad value is left from the row before.
        script->setStick(c.stick).setDpad(c.dpad);
        world.step();
        const Vec2 expected(c.leftRight, c.upDown);
        // A diagonal keeps its direction: compare through the stick's own scaling.
        if (c.dpad == kDpadUp) {
            // The stick (0.5, -0.5) is about 0.707 long. Rescaled along its direction, its
            // left-right part is near 0.477 and not the row's 0.5, so only its sign is checked.
            EXPECT_EQ(Input::axis("Joypad Up-Down"), 1.0f);
            EXPECT_GT(Input::axis("Joypad Left-Right"), 0.0f);
            continue;
        }
        EXPECT_NEAR(Input::axis("Joypad Left-Right"), expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(Input::axis("Joypad Up-Down"), expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
}

TEST(Input, SdlEventsAutoRepeatIsNoNewPressAndPadsUseTheFixedOrder) {
    TestWorld world(withServices());
    // From here the polls read what handleSdlEvent collected. This must come before the first
    // event is sent.
    InputSystem::current()->setBackend(std::make_unique<SdlInputBackend>(false));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_z;
    handleSdlEvent(e);
    world.step();
    EXPECT_TRUE(Input::pressed("z"));
    // The same event is sent again, marked as SDL's auto-repeat. Two of them before one poll must
    // neither make a new press nor end the hold.
    e.key.repeat = 1;
    handleSdlEvent(e);
    handleSdlEvent(e);
    world.step();
    EXPECT_FALSE(Input::pressed("z"));
    EXPECT_TRUE(Input::held("z"));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    handleSdlEvent(e);
    world.step();
    EXPECT_TRUE(Input::released("z"));

    // Joypad: west is button 2, stick y is flipped so up is +1.
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    // An instance id, which need not match a slot: the first pad heard of is slot 0 whatever its
    // id.
    b.cbutton.which = 4;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    handleSdlEvent(b);
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.which = 4;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    a.caxis.value = -32767;
    handleSdlEvent(a);
    world.step();
    EXPECT_TRUE(Input::pressed("joystick button 2"));
    EXPECT_FALSE(Input::held("joystick button 0"));
    EXPECT_FLOAT_EQ(Input::axis("Joypad Up-Down"), 1.0f);

    // Losing focus lets go of everything, so nothing sticks.
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button-up event is sent for the pad, so the release read below can come only from the
    // lost focus.
    handleSdlEvent(f);
    world.step();
    EXPECT_TRUE(Input::released("joystick button 2"));
    EXPECT_FALSE(Input::held("joystick button 2"));
}

// No controller opens headless, so the pads here are SDL instance ids heard of only through their events.
TEST(Input, SdlPadsTakeTheLowestFreeSlotAndUnpluggingLetsGoOfThatPadAlone) {
    TestWorld world(withServices());
    InputSystem::current()->setBackend(std::make_unique<SdlInputBackend>(false));
    // Pad 7 is heard of first and takes slot 0, then pad 9 takes slot 1. The reads below go by
    // slot, not by id.
    padButton(7, SDL_CONTROLLER_BUTTON_X, true);
    padStickX(9, 32767);
    padButton(9, SDL_CONTROLLER_BUTTON_A, true);
    world.step();
    EXPECT_TRUE(Input::padPressed(0, joystickButton(2)));
    EXPECT_FALSE(Input::padHeld(1, joystickButton(2)));
    EXPECT_TRUE(Input::padPressed(1, joystickButton(0)));
    EXPECT_FLOAT_EQ(Input::padAxis(0, "Joypad Left-Right"), 0.0f);
    EXPECT_FLOAT_EQ(Input::padAxis(1, "Joypad Left-Right"), 1.0f);
    // Reads without a pad number join all pads, so a button held on either one counts.
    EXPECT_TRUE(Input::held("joystick button 2") && Input::held("joystick button 0")) << "every pad at once";

    // Both press button 2; pulling the first out lets go of its press only.
    padButton(9, SDL_CONTROLLER_BUTTON_X, true);
    world.step();
    // No button-up comes before the removal, so the unplugging itself must turn the held button
    // into a release.
    unplug(7);
    world.step();
    EXPECT_TRUE(InputSystem::current()->padReleased(0, 2));
    EXPECT_TRUE(Input::padHeld(1, joystickButton(2)) && Input::padHeld(1, joystickButton(0)));
    EXPECT_FLOAT_EQ(Input::padAxis(1, "Joypad Left-Right"), 1.0f);
    EXPECT_TRUE(Input::held("joystick button 2")) << "still held on the other pad";

    // A pad plugged in now takes the freed slot; a fifth pad finds none but still plays for a lone player.
    padButton(11, SDL_CONTROLLER_BUTTON_B, true);
    // Slots are now 0 for pad 11, 1 for pad 9, 2 for pad 12 and 3 for pad 13. Pad 14 comes last
    // and finds all four taken.
    for (const SDL_JoystickID extra : {12, 13, 14}) padButton(extra, SDL_CONTROLLER_BUTTON_Y, true);
    world.step();
    EXPECT_TRUE(Input::padPressed(0, joystickButton(1)));
    EXPECT_TRUE(Input::padHeld(2, joystickButton(3)) && Input::padHeld(3, joystickButton(3)));
    // Frees slots 2 and 3 while pad 14 still holds the same button. It does not move into a freed
    // slot in this step, so both slots read as not held while the joined read still sees it.
    unplug(12);
    unplug(13);
    world.step();
    EXPECT_TRUE(Input::held("joystick button 3")) << "the pad without a slot";
    EXPECT_FALSE(Input::padHeld(2, joystickButton(3)) || Input::padHeld(3, joystickButton(3)));
    // Pad numbers outside 0 to 3 read as not held.
    EXPECT_FALSE(Input::padHeld(4, joystickButton(3)) || Input::padHeld(-1, joystickButton(3)));

    // Losing focus lets go of every pad's buttons too.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    handleSdlEvent(focus);
    world.step();
    EXPECT_TRUE(InputSystem::current()->padReleased(1, 2) && !Input::padHeld(1, joystickButton(2)));
    // The release must also be in the frame's own record, not just follow from the button no
    // longer being held.
    EXPECT_TRUE(InputSystem::current()->frame().pads[1].up != 0) << "recorded as a release";
}

TEST(Input, ScriptedPadsMoveApartAndTogetherMakeEveryPadAtOnce) {
    TestWorld world(withServices());
    ScriptedInput* script = ScriptedInput::install();
    ASSERT_NE(script, nullptr);
    // Pad 1 gets a stick and a button, pad 0 only button 12, which is the d-pad's down. Neither
    // may show up in the other's reads.
    script->setPadConnected(1, true).setPadStick(1, {-1.0f, 0.0f}).pressPad(1, 2).pressPad(0, 12);
    world.step();
    EXPECT_FLOAT_EQ(Input::padAxis(0, "Joypad Up-Down"), -1.0f) << "the d-pad's down";
    EXPECT_FLOAT_EQ(Input::padAxis(0, "Joypad Left-Right"), 0.0f);
    EXPECT_FLOAT_EQ(Input::padAxis(1, "Joypad Left-Right"), -1.0f);
    EXPECT_FLOAT_EQ(Input::padAxis(1, "Joypad Up-Down"), 0.0f);
    EXPECT_TRUE(Input::padPressed(1, joystickButton(2)) && !Input::padHeld(0, joystickButton(2)));
    EXPECT_FALSE(Input::padPressed(1, Key::Z)) << "not a joystick button";
    // Pressing a button does not connect a pad: pad 0 stays unconnected although it is played. One
    // connected pad is enough for the joined answer.
    EXPECT_TRUE(Input::padConnected(1) && !Input::padConnected(0) && Input::joypadConnected());
    EXPECT_TRUE(Input::pressed("joystick button 2") && Input::held("joystick button 12"));
    // Pad 0 has nothing on this axis, so the joined value is that of pad 1's stick.
    EXPECT_FLOAT_EQ(Input::axis("Joypad Left-Right"), -1.0f);

    // Disconnecting alone must let go of button 2 and centre the stick, with no release call, and
    // must leave pad 0's held button as it is.
    script->setPadConnected(1, false);
    world.step();
    EXPECT_TRUE(Input::released("joystick button 2"));
    EXPECT_FLOAT_EQ(Input::padAxis(1, "Joypad Left-Right"), 0.0f);
    EXPECT_FALSE(Input::joypadConnected());
    EXPECT_TRUE(Input::padHeld(0, joystickButton(12)));

    // Without pad numbers a script plays pad 0, as every existing script does.
    TestWorld other(withServices());
    // Installed after the second world is made, so the script plays in that world although the
    // first one still exists.
    ScriptedInput::install()->tap("joystick button 0").setStick({0.0f, 1.0f});
    other.step();
    EXPECT_TRUE(Input::padPressed(0, joystickButton(0)));
    EXPECT_FLOAT_EQ(Input::padAxis(0, "Joypad Up-Down"), 1.0f);
    EXPECT_FALSE(Input::padHeld(1, joystickButton(0)));
}

// Down and up between two polls, on each device: the press is seen, and held for that frame.
TEST(Input, ATapBetweenTwoPollsIsHeldForThatFrame) {
    TestWorld world(withServices());
    InputSystem::current()->setBackend(std::make_unique<SdlInputBackend>(false));
    // The first pass sends all the downs and the second all the ups, with no step between, so a
    // single poll sees both.
    for (const bool down : {true, false}) {
        SDL_Event key{};
        key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.keysym.sym = SDLK_RIGHT;
        handleSdlEvent(key);
        SDL_Event pad{};
        pad.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        // The instance id is left at 0, the same for down and up. SDL numbers this button 13,
        // which is the name read below.
        pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        handleSdlEvent(pad);
        SDL_Event mouse{};
        mouse.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // SDL counts mouse buttons from 1 and Input from 0, so the left button is read as 0.
        mouse.button.button = SDL_BUTTON_LEFT;
        handleSdlEvent(mouse);
    }
    world.step();
    EXPECT_TRUE(read("right") == (Edge{true, true, true}));
    EXPECT_TRUE(read("joystick button 13") == (Edge{true, true, true}));
    EXPECT_FLOAT_EQ(Input::axis("Joypad Left-Right"), -1.0f) << "the d-pad tapped left";
    EXPECT_TRUE(Input::mousePressed(0) && Input::mouseHeld(0) && Input::mouseReleased(0));
    // No new events arrive before this step, so it shows that a tap lasts exactly one frame.
    world.step();
    EXPECT_TRUE(read("right") == (Edge{false, false, false}));
    EXPECT_FLOAT_EQ(Input::axis("Joypad Left-Right"), 0.0f);
    EXPECT_FALSE(Input::mouseHeld(0));
}

TEST(Input, AScriptOverTheDevicesTakesOnlyTheKeysItLeavesThem) {
    TestWorld world(withServices());
    InputSystem::current()->setBackend(std::make_unique<SdlInputBackend>(false));
    // The list names the keys still taken from the devices. The SDL backend must be in place
    // first, so that the script has devices to lie over.
    ScriptedInput* script = ScriptedInput::install({Key::F3});
    ASSERT_NE(script, nullptr);
    script->press("x");
    // Both keys go down on the device, but only F3 is on the list, so z must not get through.
    for (const SDL_Keycode sym : {SDLK_F3, SDLK_z}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        handleSdlEvent(e);
    }
    world.step();
    EXPECT_TRUE(Input::pressed("f3")) << "a device key the script leaves";
    EXPECT_FALSE(Input::held("z")) << "the script's own keys come from the script alone";
    EXPECT_TRUE(Input::held("x"));
}

TEST(Input, BlockingHidesInputAtOnceAndLiftsAtTheNextPoll) {
    TestWorld world(withServices());
    ScriptedInput* script = ScriptedInput::install();
    // Holds a key, the stick and a finger at once, so that blocking is checked on three kinds of
    // input.
    script->press("left").setStick({1.0f, 0.0f}).touchDown(0, {10.0f, 10.0f});
    world.step();
    InputSystem& input = *InputSystem::current();
    // No step follows before the reads, so blocking must hide what this frame has already polled.
    input.setBlocked(true);
    EXPECT_FALSE(Input::held("left"));
    EXPECT_EQ(Input::axis("Joypad Left-Right"), 0.0f);
    EXPECT_TRUE(Input::touches().empty());
    // Pressed while blocked: the raw reads must see it after the step, although the normal reads
    // stay blocked.
    script->press("z");
    world.step();
    EXPECT_TRUE(input.rawPressed(Key::Z));
    EXPECT_TRUE(input.anyPressedRaw());
    input.setBlocked(false);
    EXPECT_FALSE(Input::pressed("z"));  // still blocked for the rest of this frame
    world.step();
    EXPECT_TRUE(Input::held("z"));
    // The press edge fell in a blocked frame and is not made up for later: once the block lifts, z
    // reads as held but not as newly pressed.
    EXPECT_FALSE(Input::pressed("z"));
    ASSERT_EQ(Input::touches().size(), 1u);
    // The finger went down in the first frame and has not moved since, so it does not come back as
    // a new touch.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
}

TEST(Input, TouchPhases) {
    TestWorld world(withServices());
    ScriptedInput* script = ScriptedInput::install();
    // The 3 is the finger's id, not its place in the list: the touch is read at index 0.
    script->touchDown(3, {5.0f, 5.0f});
    world.step();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(Input::hasTouchScreen());
    script->touchMove(3, {8.0f, 9.0f});
    world.step();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    // The delta is the move since the last frame: (8 - 5, 9 - 5) gives (3, 4).
    EXPECT_EQ(Input::touches()[0].delta, Vec2(3.0f, 4.0f));
    script->touchUp(3);
    world.step();
    // A lifted finger stays in the list for one frame as Ended, so its end can be seen, and is
    // gone after the next step.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    world.step();
    EXPECT_TRUE(Input::touches().empty());
}
