// The input service: edges, axes, touch phases and blocking over whatever backend delivers frames.
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "SdlInputBackend.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"

namespace engine {
namespace {
// Turns the raw frames of an input backend into the state that game code queries. Each poll
// samples the backend into frame_, compares it with the frame before to find pressed and released
// edges, dead-zones the sticks and gives touches their phases. The query methods read what the
// last poll stored. Blocking makes the key, axis, pad and touch queries answer as if nothing were
// happening, while polling goes on underneath. The instance built last registers itself here, and
// current() hands it out.
InputSystem* g_current = nullptr;
// Stays below 1 so that the division by 1 - deadZone_ in deadZoned cannot reach zero.
constexpr float kMaxDeadZone = 0.95f;

float settingsDeadZone() {
    const nlohmann::json* section = ProjectSettings::section("input");
    if (!section) return InputSystem::kDefaultDeadZone;
    auto dz = section->find("deadZone");
    if (dz == section->end()) return InputSystem::kDefaultDeadZone;
    // The type test comes first because get<double> throws on a non-number. A value such as 1.5 is
    // reported and replaced by the default, not clamped.
    if (!dz->is_number() || dz->get<double>() < 0.0 || dz->get<double>() > kMaxDeadZone) {
        Log::dataError("ProjectSettings.json", "/input/deadZone", "expected a number from 0 to 0.95");
        return InputSystem::kDefaultDeadZone;
    }
    return dz->get<float>();
}

float clampUnit(float v) {
    // std::clamp would let a NaN through and turn an infinity into a full push, so both count as a
    // stick at rest.
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

// The d-pad directions whose buttons went down in `down`.
uint8_t dpadOf(const std::bitset<kKeyCount>& down) {
    uint8_t bits = 0;
    for (int button = kFirstDpadButton; button <= kLastDpadButton; ++button)
        if (down.test(static_cast<size_t>(joystickButton(button)))) bits |= dpadBitOfButton(button);
    return bits;
}

// The same for a pad's button mask.
uint8_t dpadOf(uint32_t down) {
    uint8_t bits = 0;
    for (int button = kFirstDpadButton; button <= kLastDpadButton; ++button)
        if (down & (1u << button)) bits |= dpadBitOfButton(button);
    return bits;
}

// An axis from a d-pad and a dead-zoned stick: the d-pad wins unless both its opposite directions are held.
float axisOf(uint8_t pad, Vec2 stick, JoypadAxis which) {
    if (which == JoypadAxis::LeftRight) {
        if ((pad & kDpadRight) && !(pad & kDpadLeft)) return 1.0f;
        if ((pad & kDpadLeft) && !(pad & kDpadRight)) return -1.0f;
        return stick.x;
    }
    if ((pad & kDpadUp) && !(pad & kDpadDown)) return 1.0f;
    if ((pad & kDpadDown) && !(pad & kDpadUp)) return -1.0f;
    return stick.y;
}

// Guards the shifts in the pad queries: shifting by a negative count is undefined.
bool buttonInRange(int button) {
    return button >= 0 && button < kJoystickButtonCount;
}
}  // namespace

// A null backend becomes a NullInputBackend, here and in setBackend, so poll can use backend_
// without a test.
InputSystem::InputSystem(std::unique_ptr<InputBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullInputBackend>()),
      deadZone_(settingsDeadZone()) {
    g_current = this;
}

InputSystem::~InputSystem() {
    // An older instance destroyed after a newer one took over must leave the newer one registered.
    if (g_current == this) g_current = nullptr;
}

std::unique_ptr<InputSystem> InputSystem::create(bool headless) {
    if (headless) return std::make_unique<InputSystem>(std::make_unique<NullInputBackend>());
    return std::make_unique<InputSystem>(makeSdlInputBackend());
}

InputSystem* InputSystem::current() {
    return g_current;
}

std::unique_ptr<InputBackend> InputSystem::setBackend(std::unique_ptr<InputBackend> backend) {
    // The caller receives the old backend and owns it. frame_ is kept, so the next poll compares
    // the new backend's first frame with the old one's last: a key held only in the old one gives
    // a release.
    return std::exchange(backend_, backend ? std::move(backend) : std::make_unique<NullInputBackend>());
}

void InputSystem::poll() {
    // A requested unblock takes effect here, before new edges are worked out, so the input that
    // was current when setBlocked(false) was called stays hidden.
    if (unblockAtPoll_) blocked_ = false;
    unblockAtPoll_ = false;
    // The last state has to be copied before sample overwrites frame_. It is the raw held set, not
    // held_: held_ also contains taps, which would then be released a second time one frame later.
    previousHeld_ = frame_.held;
    const std::vector<TouchSample> previousTouches = frame_.touches;
    const PadFrames previousPads = frame_.pads;
    backend_->sample(frame_);
    // The backend's down bits catch a tap that ended before the sample, and the held difference
    // covers a change that came without an edge bit. A tap sets both pressed_ and released_ in the
    // same frame.
    pressed_ = frame_.down | (frame_.held & ~previousHeld_);
    released_ = frame_.up | (~frame_.held & previousHeld_);
    // A key pressed and let go within one frame is held for that frame, so whatever reads held keys
    // (walking, menus stepping with the arrows, the d-pad) sees a quick tap too.
    held_ = frame_.held | pressed_;
    dpad_ = static_cast<uint8_t>(frame_.dpad | dpadOf(frame_.down));

    stick_ = deadZoned(frame_.stick);
    for (size_t i = 0; i < pads_.size(); ++i) {
        const PadFrame& pad = frame_.pads[i];
        PadState& state = pads_[i];
        state.pressed = pad.down | (pad.held & ~previousPads[i].held);
        state.released = pad.up | (~pad.held & previousPads[i].held);
        state.held = pad.held | state.pressed;
        state.dpad = static_cast<uint8_t>(pad.dpad | dpadOf(pad.down));
        state.stick = deadZoned(pad.stick);
    }

    std::vector<Touch> next;
    next.reserve(frame_.touches.size());
    for (const TouchSample& s : frame_.touches) {
        Touch t;
        t.id = s.id;
        t.position = s.position;
        // An ended sample is skipped because its id may already belong to a new finger, which must
        // not inherit the old position.
        auto prev = std::find_if(previousTouches.begin(), previousTouches.end(),
                                 [&](const TouchSample& p) { return p.id == s.id && !p.ended; });
        // A sample marked as begun is new even when its id matches. A known finger going from (10,
        // 5) to (13, 5) gets the delta (3, 0) and the phase Moved.
        const bool known = prev != previousTouches.end() && !s.began;
        t.delta = known ? s.position - prev->position : Vec2(0.0f);
        t.beganThisFrame = !known;
        // Ended is tested first, so a touch that began and ended within one frame has the phase
        // Ended; beganThisFrame still tells that it is new.
        if (s.ended)
            t.phase = TouchPhase::Ended;
        else if (!known)
            t.phase = TouchPhase::Began;
        else if (t.delta != Vec2(0.0f))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        next.push_back(t);
    }
    touches_ = std::move(next);
}

bool InputSystem::held(Key key) const {
    return !blocked_ && held_.test(index(key));
}
bool InputSystem::pressed(Key key) const {
    return !blocked_ && pressed_.test(index(key));
}
bool InputSystem::released(Key key) const {
    return !blocked_ && released_.test(index(key));
}

Vec2 InputSystem::deadZoned(Vec2 stick) const {
    const Vec2 raw(clampUnit(stick.x), clampUnit(stick.y));
    const float length = glm::length(raw);
    // The dead zone is a circle around the centre, not a band on each axis. A length of 0 has to
    // leave here, since it is divided by below.
    if (length <= deadZone_ || length <= 0.0f) return Vec2(0.0f);
    // Rescales so that the output grows from 0 at the edge of the dead zone: with a dead zone of
    // 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5. A corner such as (1, 1), with length 1.41, is
    // capped at 1.
    const float scaled = std::min(1.0f, (length - deadZone_) / (1.0f - deadZone_));
    return raw / length * scaled;
}

float InputSystem::axis(JoypadAxis which) const {
    return blocked_ ? 0.0f : axisOf(dpad_, stick_, which);
}

// Null stands for both blocked and out of range, and the pad queries turn it into false or 0.
const InputSystem::PadState* InputSystem::readablePad(int pad) const {
    if (blocked_ || pad < 0 || pad >= kMaxPads) return nullptr;
    return &pads_[static_cast<size_t>(pad)];
}

bool InputSystem::padHeld(int pad, int button) const {
    const PadState* p = readablePad(pad);
    return p && buttonInRange(button) && (p->held & (1u << button)) != 0;
}
bool InputSystem::padPressed(int pad, int button) const {
    const PadState* p = readablePad(pad);
    return p && buttonInRange(button) && (p->pressed & (1u << button)) != 0;
}
bool InputSystem::padReleased(int pad, int button) const {
    const PadState* p = readablePad(pad);
    return p && buttonInRange(button) && (p->released & (1u << button)) != 0;
}

float InputSystem::padAxis(int pad, JoypadAxis which) const {
    const PadState* p = readablePad(pad);
    return p ? axisOf(p->dpad, p->stick, which) : 0.0f;
}

// Reads the sampled frame directly, so blocking does not make a pad look disconnected.
bool InputSystem::padConnected(int pad) const {
    return pad >= 0 && pad < kMaxPads && frame_.pads[static_cast<size_t>(pad)].connected;
}

const std::vector<Touch>& InputSystem::touches() const {
    // The method returns a reference, so the blocked case needs an empty list that outlives the
    // call.
    static const std::vector<Touch> none;
    return blocked_ ? none : touches_;
}

// Ignores blocking. Pad masks are not looked at, so a pad button counts only if the backend also
// reports it as a key, as the SDL backend does.
bool InputSystem::anyPressedRaw() const {
    if (pressed_.any()) return true;
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.beganThisFrame; });
}

// Blocking acts at once and cancels a pending unblock, while unblocking waits for the next poll.
void InputSystem::setBlocked(bool blocked) {
    if (blocked) {
        blocked_ = true;
        unblockAtPoll_ = false;
    } else if (blocked_) {
        unblockAtPoll_ = true;
    }
}

void InputSystem::setDeadZone(float deadZone) {
    deadZone_ = std::clamp(deadZone, 0.0f, kMaxDeadZone);
}

std::optional<Key> InputSystem::lookup(std::string_view name) const {
    auto key = keyByName(name);
    if (!key) logUnknownOnce(unknownKeys_, "key", name);
    return key;
}

std::optional<JoypadAxis> InputSystem::lookupAxis(std::string_view name) const {
    if (name == "Joypad Left-Right") return JoypadAxis::LeftRight;
    if (name == "Joypad Up-Down") return JoypadAxis::UpDown;
    logUnknownOnce(unknownAxes_, "axis", name);
    return std::nullopt;
}

void InputSystem::logUnknownOnce(std::set<std::string, std::less<>>& logged, std::string_view kind,
                                 std::string_view name) const {
    // The set's transparent comparator lets find take the view without building a string, so
    // repeated lookups of a bad name stay quiet and cheap.
    if (logged.find(name) != logged.end()) return;
    logged.emplace(name);
    Log::error("Input: unknown " + std::string(kind) + " name \"" + std::string(name) + "\"");
}

}  // namespace engine
