// Pumping SDL's event queue for the window loop, and whether there is a display at all.
#include "engine/platform/WindowEvents.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <SDL2/SDL.h>

#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "platform/LibraryNoise.h"

namespace engine {
namespace {
bool g_hidden = false;

bool isFullscreenKey(const SDL_KeyboardEvent& key) {
    return !key.repeat && (key.keysym.sym == SDLK_F11 ||
                           (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0));
}

void noteVisibility(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            g_hidden = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            g_hidden = false;
            break;
        default:
            break;
    }
}

// Whether SDL_VIDEODRIVER names `driver` (it may list several, comma-separated).
bool askedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !driver) return false;
    const std::string list = std::string(",") + asked + ",";
    return list.find(std::string(",") + driver + ",") != std::string::npos;
}

bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

bool probeDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const bool available = SDL_GetNumVideoDisplays() > 0 && (!invisible || askedFor(driver));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}
}  // namespace

bool pumpWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_WINDOWEVENT) noteVisibility(event.window);
        // On a phone the app goes to the background instead of being minimised.
        if (event.type == SDL_APP_DIDENTERBACKGROUND) g_hidden = true;
        if (event.type == SDL_APP_DIDENTERFOREGROUND) g_hidden = false;
        if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key))
            if (Renderer* renderer = Renderer::current()) renderer->setFullscreen(!renderer->fullscreen());
        handleSdlEvent(event);
    }
    return true;
}

bool windowHidden() {
    return g_hidden;
}

// SDL_WaitEventTimeout polls every millisecond on drivers that cannot wait; a few looks a second cost
// next to nothing and still wake the window soon after it shows.
void waitForWindowEvent(int milliseconds) {
    constexpr Uint32 kSliceMilliseconds = 20;
    const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(std::max(0, milliseconds));
    do {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
        SDL_Delay(kSliceMilliseconds);
    } while (static_cast<Sint32>(until - SDL_GetTicks()) > 0);
}

// Every display system SDL tries and misses may complain; that is news only when one was named.
bool displayAvailable() {
    platform::LibraryNoise noise;
    const bool available = probeDisplay();
    noise.finish(!available && (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER")));
    return available;
}

}  // namespace engine
