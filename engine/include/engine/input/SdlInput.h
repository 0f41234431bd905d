// The window loop hands every SDL event it pumps to the input service through this one function, so no
// SDL header reaches game code: SDL_Event is only named here.
#pragma once

union SDL_Event;

namespace engine {

/// Feeds one SDL event (keys, controllers, mouse, touch, focus) to the live SDL input backend; events
/// reach nothing when input is headless or scripted.
void handleSdlEvent(const SDL_Event& event);

}  // namespace engine
