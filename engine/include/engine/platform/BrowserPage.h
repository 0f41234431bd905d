// The browser build's hold on its page, so that no emscripten header reaches the app: the frame loop as
// the page's animation callback, and the tab's visibility. Native builds have none of it (`available()`
// is false and the rest does nothing).
#pragma once

#include <functional>

namespace engine::page {

/// Whether this build runs in a browser page.
[[nodiscard]] bool available();

/// Runs `frame` from the browser's animation callback, once a displayed frame, from now on; returns at
/// once. While the tab is hidden no callback runs and the page is silent.
void runFrames(std::function<void()> frame);

/// Called when the tab is hidden (true), before the frames stop, and when it shows again (false), before
/// they go on.
void onVisibilityChange(std::function<void(bool hidden)> listener);

/// Whether the page was opened on a touch screen (the browser says so before the first touch).
[[nodiscard]] bool touchScreen();

}  // namespace engine::page
