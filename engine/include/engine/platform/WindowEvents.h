// The window loop's one call into the window system, so that no SDL header reaches the app: this frame's
// window events go to the input service and to the window itself.
#pragma once

namespace engine {

/// Pumps the pending window events: each reaches the input service, F11 and Alt+Enter toggle the live
/// renderer's fullscreen, minimising or hiding the window marks it hidden; false once the window has
/// been asked to close.
[[nodiscard]] bool pumpWindowEvents();

/// Whether the window is minimised or hidden (as the last pumped events said).
[[nodiscard]] bool windowHidden();

/// Sleeps until a window event arrives or `milliseconds` pass, leaving the event to the next pump.
void waitForWindowEvent(int milliseconds);

/// Whether a window can be shown: a display the video system can reach. SDL's invisible drivers
/// (off-screen, dummy) count only when SDL_VIDEODRIVER asks for them by name.
[[nodiscard]] bool displayAvailable();

}  // namespace engine
