// SDL devices. Keys come from SDL key symbols (layout aware for letters), auto-repeat is dropped, joypad
// buttons follow the fixed order of Key.h, the left stick and d-pad feed the axes, and touches get small
// ids. Focus loss releases everything so no key sticks.
#include "SdlInputBackend.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/BrowserPage.h"

namespace engine {
namespace {
// Gathers SDL events between frames and hands the result out as one InputFrame per sample. handle
// sorts the events: keys and mouse buttons go to keyChange, pad buttons to buttonChange and
// touches to finger. Pads and fingers have their own records, which sample folds into state_.
// Edges pile up until a sample has copied them and are then cleared, so a tap shorter than a frame
// is not lost. handleSdlEvent finds the backend through this pointer, which the instance built
// last sets to itself.
SdlInputBackend* g_current = nullptr;

std::optional<Key> keyOf(SDL_Keycode sym) {
    // SDL's letter symbols are consecutive character codes, so the difference is an offset into
    // Key: SDLK_c - SDLK_a = 2 gives the third letter.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
    // SDL numbers F1 to F12 and F13 onwards in two separate runs, so one range test cannot cover
    // them.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    if (sym >= SDLK_F13 && sym <= SDLK_F15)
        return static_cast<Key>(static_cast<int>(Key::F13) + (sym - SDLK_F13));
    switch (sym) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_LGUI:
            return Key::LeftCmd;
        case SDLK_RGUI:
            return Key::RightCmd;
        // A symbol without a counterpart gives no key, and handle ignores the event.
        default:
            return std::nullopt;
    }
}

// SDL controller button -> our joystick button number, or -1.
int buttonOf(int sdlButton) {
    // These numbers are what key names refer to: d-pad up is 11 and so answers to "joystick button
    // 11". Renumbering would change the meaning of such names in data.
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return 0;
        case SDL_CONTROLLER_BUTTON_B:
            return 1;
        case SDL_CONTROLLER_BUTTON_X:
            return 2;
        case SDL_CONTROLLER_BUTTON_Y:
            return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return 5;
        case SDL_CONTROLLER_BUTTON_BACK:
            return 6;
        case SDL_CONTROLLER_BUTTON_START:
            return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return 14;
        case SDL_CONTROLLER_BUTTON_MISC1:
            return 15;
        case SDL_CONTROLLER_BUTTON_PADDLE1:
            return 16;
        case SDL_CONTROLLER_BUTTON_PADDLE2:
            return 17;
        case SDL_CONTROLLER_BUTTON_PADDLE3:
            return 18;
        case SDL_CONTROLLER_BUTTON_PADDLE4:
            return 19;
        default:
            return -1;
    }
}

float axisValue(int16_t v) {
    // The 16-bit range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it
    // back.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

SdlInputBackend::SdlInputBackend(bool openControllers) {
    if (openControllers) {
        // subsystem_ records a successful start, so the destructor quits only what was started
        // here. On failure the keyboard, mouse and touch still work.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            subsystem_ = true;
        else
            Log::error(std::string("Input: no game controller support: ") + SDL_GetError());
    }
    g_current = this;
}

SdlInputBackend::~SdlInputBackend() {
    // Controllers are closed before their subsystem is shut down, since the handles belong to it.
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (g_current == this) g_current = nullptr;
}

SdlInputBackend* SdlInputBackend::current() {
    return g_current;
}

// Shared by keys, mouse buttons and pad buttons. Only a change of state makes an edge, so a
// repeated down or a stray up does nothing. A press and release between two samples leaves both
// edge bits set and held clear.
void SdlInputBackend::keyChange(Key key, bool down) {
    const auto i = static_cast<size_t>(key);
    if (down) {
        if (!state_.held.test(i)) state_.down.set(i);
        state_.held.set(i);
    } else if (state_.held.test(i)) {
        state_.held.reset(i);
        state_.up.set(i);
    }
}

// Finds the record of a pad or creates one, so an event for an unknown id also makes an entry. A
// new pad takes the lowest free slot: with 0 and 2 in use it gets 1. If all kMaxPads slots are
// taken the slot stays negative, and the pad then feeds only the merged input.
SdlInputBackend::Pad& SdlInputBackend::pad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it != pads_.end()) return it->second;
    Pad fresh;
    for (int slot = 0; slot < kMaxPads && fresh.slot < 0; ++slot)
        if (std::none_of(pads_.begin(), pads_.end(), [&](auto& p) { return p.second.slot == slot; }))
            fresh.slot = slot;
    return pads_.emplace(id, fresh).first->second;
}

void SdlInputBackend::buttonChange(SDL_JoystickID id, int button, bool down) {
    // buttonOf gives -1 for a button without a number, and shifting by that would be undefined.
    if (button < 0) return;
    Pad& p = pad(id);
    const uint32_t bit = 1u << button;
    // These edges belong to this pad alone; those of the merged joystick key come from keyChange
    // below.
    if (down && !(p.buttons & bit)) p.down |= bit;
    if (!down && (p.buttons & bit)) p.up |= bit;
    p.buttons = down ? (p.buttons | bit) : (p.buttons & ~bit);
    const uint8_t dpad = dpadBitOfButton(button);
    p.dpad = down ? static_cast<uint8_t>(p.dpad | dpad) : static_cast<uint8_t>(p.dpad & ~dpad);
    // A button counts as held while any pad holds it.
    bool any = false;
    for (auto& [id, other] : pads_) any = any || (other.buttons & bit) != 0;
    // If two pads hold button 0 and one lets go, any stays true and keyChange sees no change, so
    // no release is reported yet.
    keyChange(joystickButton(button), any);
}

void SdlInputBackend::releaseAll() {
    // Going through keyChange gives each held key its up edge. This covers the merged joystick
    // keys too, so the loop below only has to clear the records of the pads themselves.
    for (int i = 0; i < kKeyCount; ++i)
        if (state_.held.test(static_cast<size_t>(i))) keyChange(static_cast<Key>(i), false);
    for (auto& [id, pad] : pads_) {
        // The up event that SDL may send later finds the bit already clear and adds no second
        // edge.
        pad.up |= pad.buttons;
        pad.buttons = 0;
        pad.dpad = 0;
    }
}

void SdlInputBackend::addController(int deviceIndex) {
    // Joysticks that SDL has no controller mapping for are ignored.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::error(std::string("Input: could not open joypad: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, while later events carry the instance id. pads_ is
    // keyed by the instance id, so it has to be looked up here.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    Pad& p = pad(id);
    // The pad is already open. SDL counts opens, so this close undoes only the extra one and the
    // stored handle stays valid.
    if (p.controller) {
        SDL_GameControllerClose(gc);
        return;
    }
    p.controller = gc;
    Log::info(std::string("Input: joypad connected: ") +
              (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?"));
}

void SdlInputBackend::removeController(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // Buttons are released while the pad is still in pads_, so that buttonChange can find it and
    // weigh it against the other pads. The pad's own up bits vanish with the entry, but
    // InputSystem still sees the release because the slot's held mask drops to zero.
    for (int b = 0; b < kJoystickButtonCount; ++b)
        if (it->second.buttons & (1u << b)) buttonChange(id, b, false);
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    // Erasing the entry also frees its slot for the next pad.
    pads_.erase(it);
    Log::info("Input: joypad disconnected");
}

// Scales window units to screen units and turns y upwards. In an 800 by 600 window on a 1600 by
// 1200 screen, (200, 150) becomes x = 200 * 1600 / 800 = 400 and y = (600 - 150) * 1200 / 600 =
// 900.
Vec2 SdlInputBackend::windowToScreen(uint32_t windowId, int x, int y) const {
    int w = 0;
    int h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // Without a usable window size the scale is taken as 1, which also avoids dividing by zero.
    if (w <= 0 || h <= 0) return {static_cast<float>(x), Screen::height() - static_cast<float>(y)};
    return {static_cast<float>(x) * Screen::width() / static_cast<float>(w),
            (static_cast<float>(h) - static_cast<float>(y)) * Screen::height() / static_cast<float>(h)};
}

void SdlInputBackend::finger(const SDL_TouchFingerEvent& e, bool down, bool up) {
    touchSeen_ = true;
    // SDL gives finger positions as fractions of the window from the top left, so (0.25, 0.25) on
    // a 1600 by 1200 screen becomes (400, 900).
    const Vec2 position(e.x * Screen::width(), (1.0f - e.y) * Screen::height());
    auto it = fingers_.find(e.fingerId);
    if (down && it == fingers_.end()) {
        // The smallest id no finger uses.
        int id = 0;
        // Ids are reused: with fingers 0 and 2 down, a new one gets 1.
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second.id == id; }))
            ++id;
        it = fingers_.emplace(e.fingerId, TouchSample{id, position, true, false}).first;
    }
    // A motion or lift for a finger that never went down here is dropped.
    if (it == fingers_.end()) return;
    it->second.position = position;
    if (up) {
        TouchSample ended = it->second;
        ended.ended = true;
        // The ended sample is kept apart until the next sample delivers it, while its id is free
        // for a new finger at once. One frame can therefore hold an ended and a new touch with the
        // same id. The began flag is copied as it stands, so a short tap carries both flags.
        endedFingers_.push_back(ended);
        fingers_.erase(it);
    }
}

void SdlInputBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Window-system auto-repeat is not a new press.
            if (event.key.repeat) return;
            if (auto key = keyOf(event.key.keysym.sym)) keyChange(*key, event.type == SDL_KEYDOWN);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            addController(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(event.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            buttonChange(event.cbutton.which, buttonOf(event.cbutton.button),
                         event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            // The stick is stored without a dead zone, since InputSystem applies that after
            // sampling. Each event carries one axis, and the other keeps its last value.
            Pad& p = pad(event.caxis.which);
            // SDL's y grows downwards; ours is up.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p.stick.x = axisValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p.stick.y = -axisValue(event.caxis.value);
            return;
        }
        case SDL_MOUSEMOTION:
            // Counting the mouse copy of a touch would set mousePresent on a device that has no
            // mouse.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            state_.mousePresent = true;
            state_.pointer = windowToScreen(event.motion.windowID, event.motion.x, event.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers; their synthetic mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            state_.mousePresent = true;
            state_.pointer = windowToScreen(event.button.windowID, event.button.x, event.button.y);
            // SDL numbers the middle button 2 and the right one 3, so the order is spelled out:
            // right becomes mouse 1 and middle mouse 2. Other buttons stay at -1 and are ignored,
            // though they still update the pointer.
            int n = -1;
            if (event.button.button == SDL_BUTTON_LEFT)
                n = 0;
            else if (event.button.button == SDL_BUTTON_RIGHT)
                n = 1;
            else if (event.button.button == SDL_BUTTON_MIDDLE)
                n = 2;
            else if (event.button.button == SDL_BUTTON_X1)
                n = 3;
            else if (event.button.button == SDL_BUTTON_X2)
                n = 4;
            if (n >= 0) keyChange(mouseButton(n), event.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_FINGERDOWN:
            finger(event.tfinger, true, false);
            return;
        case SDL_FINGERMOTION:
            finger(event.tfinger, false, false);
            return;
        case SDL_FINGERUP:
            finger(event.tfinger, false, true);
            return;
        case SDL_WINDOWEVENT:
            // The renderer owns the screen size (drawable pixels); pointers are scaled to it above.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            return;
        default:
            return;
    }
}

void SdlInputBackend::sample(InputFrame& out) {
    // Stick, d-pad and pads are rebuilt from pads_ in each sample, so a removed pad leaves nothing
    // behind. Held keys and the pointer carry over.
    state_.stick = Vec2(0.0f);
    state_.dpad = 0;
    state_.pads = {};
    for (auto& [id, pad] : pads_) {
        // The pad pushed furthest drives the stick.
        if (glm::length(pad.stick) > glm::length(state_.stick)) state_.stick = pad.stick;
        state_.dpad |= pad.dpad;
        // A pad without a slot has already fed the merged stick and d-pad above, but has no entry
        // of its own.
        if (pad.slot >= 0)
            state_.pads[static_cast<size_t>(pad.slot)] = {pad.buttons, pad.down, pad.up,
                                                          pad.stick,   pad.dpad, pad.controller != nullptr};
        // Cleared for pads without a slot as well, so that their old edges do not pile up.
        pad.down = pad.up = 0;
    }
    state_.joypadConnected =
        std::any_of(pads_.begin(), pads_.end(), [](auto& p) { return p.second.controller; });
    // A page knows its touch screen before the first touch; SDL only learns of it then.
    static const bool pageTouchScreen = page::touchScreen();
    state_.touchScreen = touchSeen_ || SDL_GetNumTouchDevices() > 0 || pageTouchScreen;
    // Fingers lifted since the last sample are listed together with those still down, so that each
    // lift shows in one frame.
    state_.touches = endedFingers_;
    for (auto& [fid, f] : fingers_) state_.touches.push_back(f);
    // Ordering by id keeps the list independent of how fingers_ is ordered.
    std::sort(state_.touches.begin(), state_.touches.end(),
              [](const TouchSample& a, const TouchSample& b) { return a.id < b.id; });
    out = state_;
    // Only what has been copied to out may be cleared. Held keys and live fingers stay, but a
    // finger counts as begun in one frame only.
    state_.down.reset();
    state_.up.reset();
    endedFingers_.clear();
    for (auto& [fid, f] : fingers_) f.began = false;
}

std::unique_ptr<InputBackend> makeSdlInputBackend() {
    return std::make_unique<SdlInputBackend>(true);
}

void handleSdlEvent(const SDL_Event& event) {
    // With no SDL backend alive, as in a headless run, the event is dropped.
    if (SdlInputBackend* backend = SdlInputBackend::current()) backend->handle(event);
}

}  // namespace engine
