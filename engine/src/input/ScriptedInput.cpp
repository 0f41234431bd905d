// Scripted input: a state changed by calls and by a timeline of frames or times.
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Lets calls and timeline steps play the part of input devices: they change state_, and sample
// copies it out as the next frame. install places a new instance in the current InputSystem, which
// owns it, so the returned pointer is valid only while that backend stays alive. It returns null
// without an InputSystem. If device keys are given, the replaced backend is kept and sampled too,
// with just those keys let through; otherwise it is destroyed. Edges and ended touches wait in
// state_ until one sample has delivered them.
ScriptedInput* ScriptedInput::install(const std::vector<Key>& deviceKeys) {
    InputSystem* input = InputSystem::current();
    if (!input) return nullptr;
    auto backend = std::make_unique<ScriptedInput>();
    ScriptedInput* raw = backend.get();
    std::unique_ptr<InputBackend> devices = input->setBackend(std::move(backend));
    if (deviceKeys.empty()) return raw;
    raw->devices_ = std::move(devices);
    for (const Key key : deviceKeys) raw->deviceKeys_.set(static_cast<size_t>(key));
    return raw;
}

void ScriptedInput::setKey(std::string_view key, bool down) {
    auto k = keyByName(key);
    if (!k) {
        Log::error("ScriptedInput: unknown key name \"" + std::string(key) + "\"");
        return;
    }
    const auto i = static_cast<size_t>(*k);
    // Only a real change makes an edge, so pressing a held key again adds nothing. The bits pile
    // up until the next sample.
    if (down && !state_.held.test(i)) state_.down.set(i);
    if (!down && state_.held.test(i)) state_.up.set(i);
    state_.held.set(i, down);
}

ScriptedInput& ScriptedInput::press(std::string_view key) {
    setKey(key, true);
    return *this;
}

ScriptedInput& ScriptedInput::release(std::string_view key) {
    setKey(key, false);
    return *this;
}

ScriptedInput& ScriptedInput::tap(std::string_view key) {
    // Leaves the down and up bits set and held clear, which InputSystem::poll reports as pressed,
    // held and released in one frame.
    setKey(key, true);
    setKey(key, false);
    return *this;
}

ScriptedInput& ScriptedInput::setStick(Vec2 stick) {
    state_.stick = stick;
    return *this;
}

ScriptedInput& ScriptedInput::setDpad(uint8_t bits) {
    state_.dpad = bits;
    return *this;
}

ScriptedInput& ScriptedInput::setPointer(Vec2 position) {
    state_.mousePresent = true;
    state_.pointer = position;
    return *this;
}

TouchSample* ScriptedInput::finger(int id) {
    // Skips ended samples, so an id lifted and put down again before the next sample gets a second
    // entry instead of reviving the first.
    for (auto& t : state_.touches)
        if (t.id == id && !t.ended) return &t;
    return nullptr;
}

// Putting down a finger that is already down only moves it, without a new begin.
ScriptedInput& ScriptedInput::touchDown(int id, Vec2 position) {
    state_.touchScreen = true;
    if (TouchSample* t = finger(id))
        t->position = position;
    else
        state_.touches.push_back({id, position, true, false});
    return *this;
}

ScriptedInput& ScriptedInput::touchMove(int id, Vec2 position) {
    if (TouchSample* t = finger(id)) t->position = position;
    return *this;
}

ScriptedInput& ScriptedInput::touchUp(int id) {
    // The entry is only marked here and stays until sample has delivered it; erasing it now would
    // hide the lift.
    if (TouchSample* t = finger(id)) t->ended = true;
    return *this;
}

ScriptedInput& ScriptedInput::setTouchScreen(bool on) {
    state_.touchScreen = on;
    return *this;
}

ScriptedInput& ScriptedInput::setJoypadConnected(bool on) {
    state_.joypadConnected = on;
    return *this;
}

PadFrame* ScriptedInput::pad(int pad) {
    if (pad < 0 || pad >= kMaxPads) {
        Log::error("ScriptedInput: no pad slot " + std::to_string(pad));
        return nullptr;
    }
    // From now on sample passes state_ to mergePads. Without the flag it would overwrite the
    // scripted pads with padsFromMerged.
    padsScripted_ = true;
    return &state_.pads[static_cast<size_t>(pad)];
}

void ScriptedInput::setPadButton(int slot, int button, bool down) {
    PadFrame* p = pad(slot);
    if (!p) return;
    // The range is checked before the shift below, which is undefined for a negative button.
    if (button < 0 || button >= kJoystickButtonCount) {
        Log::error("ScriptedInput: no joystick button " + std::to_string(button));
        return;
    }
    const uint32_t bit = 1u << button;
    if (down && !(p->held & bit)) p->down |= bit;
    if (!down && (p->held & bit)) p->up |= bit;
    p->held = down ? (p->held | bit) : (p->held & ~bit);
    // Keeps the direction bits in step with the button, since the pad axes are read from dpad.
    const uint8_t dpad = dpadBitOfButton(button);
    p->dpad = down ? static_cast<uint8_t>(p->dpad | dpad) : static_cast<uint8_t>(p->dpad & ~dpad);
}

ScriptedInput& ScriptedInput::pressPad(int pad, int button) {
    setPadButton(pad, button, true);
    return *this;
}

ScriptedInput& ScriptedInput::releasePad(int pad, int button) {
    setPadButton(pad, button, false);
    return *this;
}

ScriptedInput& ScriptedInput::tapPad(int pad, int button) {
    setPadButton(pad, button, true);
    setPadButton(pad, button, false);
    return *this;
}

ScriptedInput& ScriptedInput::setPadStick(int slot, Vec2 stick) {
    if (PadFrame* p = pad(slot)) p->stick = stick;
    return *this;
}

ScriptedInput& ScriptedInput::setPadConnected(int slot, bool on) {
    PadFrame* p = pad(slot);
    if (!p) return *this;
    p->connected = on;
    if (on) return *this;
    // Held buttons turn into up edges so that readers see them released, and the stick and d-pad
    // go to rest so that nothing stays pushed on an absent pad.
    p->up |= p->held;
    p->held = 0;
    p->stick = Vec2(0.0f);
    p->dpad = 0;
    return *this;
}

ScriptedInput& ScriptedInput::atFrame(uint64_t frame, Action action) {
    timeline_.push_back({false, frame, 0.0, std::move(action)});
    return *this;
}

ScriptedInput& ScriptedInput::atTime(double realSeconds, Action action) {
    timeline_.push_back({true, 0, realSeconds, std::move(action)});
    return *this;
}

ScriptedInput& ScriptedInput::pressAt(uint64_t frame, std::string_view key) {
    // The closure owns a copy of the name, because the caller's view may be gone when the step
    // runs.
    return atFrame(frame, [k = std::string(key)](ScriptedInput& s) { s.press(k); });
}

ScriptedInput& ScriptedInput::releaseAt(uint64_t frame, std::string_view key) {
    return atFrame(frame, [k = std::string(key)](ScriptedInput& s) { s.release(k); });
}

ScriptedInput& ScriptedInput::tapAt(uint64_t frame, std::string_view key) {
    return atFrame(frame, [k = std::string(key)](ScriptedInput& s) { s.tap(k); });
}

void ScriptedInput::sample(InputFrame& out) {
    Engine* engine = Engine::currentOrNull();
    // Without an engine both clocks read 0, so steps set for a later frame or time wait.
    const uint64_t frame = engine ? engine->clock().frameCount : 0;
    const double now = engine ? engine->clock().realTime : 0.0;
    // Due steps run in the order they were added; an action may add more steps.
    for (size_t i = 0; i < timeline_.size();) {
        // A step whose moment has already passed runs at the next sample. The small tolerance
        // keeps rounding in the time from delaying a step by a frame.
        const bool due = timeline_[i].byTime ? now + 1e-9 >= timeline_[i].time : frame >= timeline_[i].frame;
        if (!due) {
            ++i;
            continue;
        }
        // The action is moved out and its entry erased before the call, because the action may
        // append to timeline_ and reallocate it. i stays put, as the next step has slid into its
        // place. An added step that is already due runs in this same sample.
        Action action = std::move(timeline_[i].action);
        timeline_.erase(timeline_.begin() + static_cast<std::ptrdiff_t>(i));
        if (action) action(*this);
    }
    if (padsScripted_)
        mergePads(state_);
    else
        state_.pads = padsFromMerged(state_);
    out = state_;
    if (devices_) {
        InputFrame devices;
        devices_->sample(devices);
        // Device keys are merged into out, not state_, so they cannot stay held in the script's
        // own state. The devices' sticks, pointer and touches are dropped.
        out.held |= devices.held & deviceKeys_;
        out.down |= devices.down & deviceKeys_;
        out.up |= devices.up & deviceKeys_;
    }
    // Clearing must follow the copy to out: each edge is delivered in one frame, ended touches
    // then go, and the remaining ones no longer count as begun.
    state_.down.reset();
    state_.up.reset();
    for (PadFrame& p : state_.pads) p.down = p.up = 0;
    std::erase_if(state_.touches, [](const TouchSample& t) { return t.ended; });
    for (auto& t : state_.touches) t.began = false;
}

}  // namespace engine
