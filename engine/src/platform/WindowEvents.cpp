// Pumping SDL's event queue for the window loop.
#include "engine/platform/WindowEvents.h"

#include <SDL2/SDL.h>

#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

bool isFullscreenKey(const SDL_KeyboardEvent& key) {
    return !key.repeat && (key.keysym.sym == SDLK_F11 ||
                           (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0));
}

}  // namespace

bool pumpWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key))
            if (Renderer* renderer = Renderer::current()) renderer->setFullscreen(!renderer->fullscreen());
        handleSdlEvent(event);
    }
    return true;
}

}  // namespace engine
