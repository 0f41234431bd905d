// Devices through SDL: keyboard, game controllers (SDL's controller database, hot-plug), mouse and
// touch. Each pad takes the lowest free slot when it is first heard of and lets it go when it is pulled
// out, so a pad plugged in mid-game gets the next free slot. The window driver pumps SDL events and passes
// each to handle() via engine::handleSdlEvent.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <SDL.h>

#include "engine/input/InputBackend.h"

namespace engine {

class SdlInputBackend : public InputBackend {
public:
    /// `openControllers` starts SDL's game controller subsystem (off in tests feeding synthetic events).
    explicit SdlInputBackend(bool openControllers = true);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    /// The live SDL backend, or null.
    [[nodiscard]] static SdlInputBackend* current();

    /// Takes in one SDL event.
    void handle(const SDL_Event& event);
    void sample(InputFrame& out) override;

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        /// Its slot in InputFrame::pads, or -1 when every slot was taken.
        int slot = -1;
        uint32_t buttons = 0;
        /// Buttons that went down / up since the last sample.
        uint32_t down = 0;
        uint32_t up = 0;
        uint8_t dpad = 0;
        Vec2 stick{0.0f};
    };
    struct Finger {
        int id = 0;
        TouchSample sample;
    };

    /// The pad of an SDL instance id, given the lowest free slot when first heard of.
    Pad& pad(SDL_JoystickID id);
    void keyChange(Key key, bool down);
    void buttonChange(SDL_JoystickID pad, int button, bool down);
    void releaseAll();
    void addController(int deviceIndex);
    void removeController(SDL_JoystickID id);
    [[nodiscard]] Vec2 windowToScreen(uint32_t windowId, int x, int y) const;
    void finger(const SDL_TouchFingerEvent& e, bool down, bool up);

    bool subsystem_ = false;
    InputFrame state_;
    std::map<SDL_JoystickID, Pad> pads_;
    std::map<SDL_FingerID, TouchSample> fingers_;
    std::vector<TouchSample> endedFingers_;
    bool touchSeen_ = false;
};

/// The standard device backend.
[[nodiscard]] std::unique_ptr<InputBackend> makeSdlInputBackend();

}  // namespace engine
