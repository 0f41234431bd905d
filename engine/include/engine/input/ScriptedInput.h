// Input from a script, for tests and the bot: changes made now apply at the next poll, and a timeline
// applies changes at a given frame (the engine's frame count, first frame 1) or real time.
//
//   auto& s = ScriptedInput::install();     // on the live input service
//   s.pressAt(10, "z").releaseAt(12, "z");
//   s.atTime(2.0, [](ScriptedInput& in) { in.setStick({1.0f, 0.0f}); });
//   s.setPadConnected(1, true).pressPad(1, 2);  // the second pad's west button
//
// The joypad calls without a pad number play every pad at once, as pad 0; once a pad is scripted by
// number, every pad at once follows the numbered pads instead.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

class ScriptedInput : public InputBackend {
public:
    using Action = std::function<void(ScriptedInput&)>;

    /// Makes a scripted backend the live input service's backend and returns it (null without one). The
    /// devices it replaces go on giving `deviceKeys`, keys the script does not play with: a person watching
    /// the bot in a window can still press F3.
    static ScriptedInput* install(const std::vector<Key>& deviceKeys = {});

    /// Holds a key from the next poll on. Unknown names are logged and ignored.
    ScriptedInput& press(std::string_view key);
    /// Lets a key go at the next poll.
    ScriptedInput& release(std::string_view key);
    /// Presses and releases within the next frame: pressed and released that frame, never held.
    ScriptedInput& tap(std::string_view key);
    /// Raw left stick, y up (before the dead zone).
    ScriptedInput& setStick(Vec2 stick);
    /// D-pad bits (DpadBit).
    ScriptedInput& setDpad(uint8_t bits);
    /// Moves the mouse pointer (screen pixels, y up); the mouse then exists.
    ScriptedInput& setPointer(Vec2 position);
    /// A finger touches down at a position.
    ScriptedInput& touchDown(int id, Vec2 position);
    /// A finger moves.
    ScriptedInput& touchMove(int id, Vec2 position);
    /// A finger lifts.
    ScriptedInput& touchUp(int id);
    ScriptedInput& setTouchScreen(bool on);
    ScriptedInput& setJoypadConnected(bool on);

    /// Joystick button `button` of pad slot `pad` goes down / up; a slot or button out of range is
    /// logged and ignored.
    ScriptedInput& pressPad(int pad, int button);
    ScriptedInput& releasePad(int pad, int button);
    ScriptedInput& tapPad(int pad, int button);
    /// Pad slot `pad`'s raw left stick, y up.
    ScriptedInput& setPadStick(int pad, Vec2 stick);
    /// Plugs a pad into slot `pad`, or pulls it out, letting go of all it held.
    ScriptedInput& setPadConnected(int pad, bool on);

    /// Runs `action` at the poll of engine frame `frame`.
    ScriptedInput& atFrame(uint64_t frame, Action action);
    /// Runs `action` at the first poll at or after `realSeconds` of real time.
    ScriptedInput& atTime(double realSeconds, Action action);
    /// Shorthands for the timeline.
    ScriptedInput& pressAt(uint64_t frame, std::string_view key);
    ScriptedInput& releaseAt(uint64_t frame, std::string_view key);
    ScriptedInput& tapAt(uint64_t frame, std::string_view key);

    void sample(InputFrame& out) override;

private:
    struct Step {
        bool byTime = false;
        uint64_t frame = 0;
        double time = 0.0;
        Action action;
    };
    void setKey(std::string_view key, bool down);
    void setPadButton(int pad, int button, bool down);
    /// Pad slot `pad`, or null (logged) when out of range; it is scripted by number from now on.
    PadFrame* pad(int pad);
    TouchSample* finger(int id);

    InputFrame state_;
    /// Pads have been scripted by number.
    bool padsScripted_ = false;
    std::vector<Step> timeline_;
    /// The backend this one replaced, and the keys taken from it.
    std::unique_ptr<InputBackend> devices_;
    std::bitset<kKeyCount> deviceKeys_;
};

}  // namespace engine
