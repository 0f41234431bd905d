// The input service (frame step 4): samples its backend once per frame, works out the edges (pressed,
// released), the two joypad axes with their dead zone and the touch phases, and answers the Input facade.
// It can be blocked (an advert is showing): the game then reads nothing held while the raw frame stays
// readable for whoever blocked it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Services.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

/// The two named axes.
enum class JoypadAxis : uint8_t { LeftRight, UpDown };

class InputSystem : public InputService {
public:
    /// Default radial dead zone on raw stick values (overridden by ProjectSettings "input.deadZone").
    static constexpr float kDefaultDeadZone = 0.1f;

    explicit InputSystem(std::unique_ptr<InputBackend> backend);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The standard service: devices through SDL, or no devices at all when headless.
    [[nodiscard]] static std::unique_ptr<InputSystem> create(bool headless);
    /// The live input service, or null.
    [[nodiscard]] static InputSystem* current();

    /// Samples the backend and works out this frame's state.
    void poll() override;
    /// Replaces the backend (scripted input, replay); the next poll reads from it. Hands back the one it
    /// replaced.
    std::unique_ptr<InputBackend> setBackend(std::unique_ptr<InputBackend> backend);
    /// The current backend.
    [[nodiscard]] InputBackend& backend() { return *backend_; }

    /// This frame's raw sample, unaffected by blocking (recordings store it).
    [[nodiscard]] const InputFrame& frame() const { return frame_; }

    // ---- what the game reads: nothing while blocked ----

    /// Held at the end of this frame, or pressed during it (a tap within one frame is held for that frame).
    [[nodiscard]] bool held(Key key) const;
    /// Went down this frame.
    [[nodiscard]] bool pressed(Key key) const;
    /// Went up this frame.
    [[nodiscard]] bool released(Key key) const;
    /// An axis in [-1, 1]: left stick past the dead zone, or the d-pad (held, or tapped this frame); up and
    /// right are +1.
    [[nodiscard]] float axis(JoypadAxis axis) const;
    /// Joystick button `button` of pad slot `pad` alone, as held / pressed / released above; a slot or
    /// button out of range reads false.
    [[nodiscard]] bool padHeld(int pad, int button) const;
    [[nodiscard]] bool padPressed(int pad, int button) const;
    [[nodiscard]] bool padReleased(int pad, int button) const;
    /// An axis of pad slot `pad` alone, as axis() above; 0 for a slot out of range.
    [[nodiscard]] float padAxis(int pad, JoypadAxis axis) const;
    /// Whether pad slot `pad` holds a pad (unaffected by blocking).
    [[nodiscard]] bool padConnected(int pad) const;
    /// Fingers on the screen this frame.
    [[nodiscard]] const std::vector<Touch>& touches() const;
    /// Mouse pointer, screen pixels, y up.
    [[nodiscard]] Vec2 pointer() const { return frame_.pointer; }
    /// Whether a mouse pointer exists (false while blocked).
    [[nodiscard]] bool mousePresent() const { return !blocked_ && frame_.mousePresent; }

    // ---- unaffected by blocking ----

    /// Went down this frame, blocked or not.
    [[nodiscard]] bool rawPressed(Key key) const { return pressed_.test(index(key)); }
    /// Any key, button, mouse button or finger went down this frame, blocked or not.
    [[nodiscard]] bool anyPressedRaw() const;

    /// Blocks the game's input at once; unblocking takes effect at the next poll, so the press that
    /// ended a block is never seen by the game.
    void setBlocked(bool blocked);
    [[nodiscard]] bool blocked() const { return blocked_; }

    /// The radial dead zone on raw stick values.
    [[nodiscard]] float deadZone() const { return deadZone_; }
    void setDeadZone(float deadZone);

    /// The key of a name; an unknown name is logged once and gives none.
    [[nodiscard]] std::optional<Key> lookup(std::string_view name) const;
    /// The axis of a name; an unknown name is logged once and gives none.
    [[nodiscard]] std::optional<JoypadAxis> lookupAxis(std::string_view name) const;

private:
    /// One pad slot's edges and dead-zoned stick.
    struct PadState {
        uint32_t held = 0;
        uint32_t pressed = 0;
        uint32_t released = 0;
        uint8_t dpad = 0;
        Vec2 stick{0.0f};
    };

    [[nodiscard]] static size_t index(Key key) { return static_cast<size_t>(key); }
    /// The raw stick past the radial dead zone, rescaled to start from 0 at its edge.
    [[nodiscard]] Vec2 deadZoned(Vec2 raw) const;
    /// Pad slot `pad`'s state when it can be read (in range, not blocked), else null.
    [[nodiscard]] const PadState* readablePad(int pad) const;
    void logUnknownOnce(std::set<std::string, std::less<>>& logged, std::string_view kind,
                        std::string_view name) const;

    std::unique_ptr<InputBackend> backend_;
    InputFrame frame_;
    std::bitset<kKeyCount> previousHeld_;
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
    std::bitset<kKeyCount> held_;
    uint8_t dpad_ = 0;
    std::array<PadState, kMaxPads> pads_{};
    std::vector<Touch> touches_;
    Vec2 stick_{0.0f};
    float deadZone_ = kDefaultDeadZone;
    bool blocked_ = false;
    bool unblockAtPoll_ = false;
    // Unknown names already logged; looked up without building a string, as games ask every frame.
    mutable std::set<std::string, std::less<>> unknownKeys_;
    mutable std::set<std::string, std::less<>> unknownAxes_;
};

}  // namespace engine
