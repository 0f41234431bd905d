// The window loop's one call into the window system, so that no SDL header reaches the app: this frame's
// window events go to the input service and to the window itself.
#pragma once

namespace engine {

/// Pumps the pending window events: each reaches the input service, F11 and Alt+Enter toggle the live
/// renderer's fullscreen; false once the window has been asked to close.
[[nodiscard]] bool pumpWindowEvents();

}  // namespace engine
