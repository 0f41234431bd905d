// The page's animation callback runs the frames; the tab's visibility pauses them and the page's sound.
#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace engine::page {
namespace {
std::function<void()> g_frame;
std::function<void(bool)> g_visibility;

void runFrame() {
    if (g_frame) g_frame();
}

// SDL keeps its audio context on Module.SDL2; a hidden tab suspends it.
void setSoundSuspended(bool suspended) {
    EM_ASM(
        {
            const context = Module['SDL2'] && Module['SDL2'].audioContext;
            if (!context) return;
            if ($0)
                context.suspend();
            else
                context.resume();
        },
        suspended);
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    if (hidden) {
        if (g_visibility) g_visibility(true);
        emscripten_pause_main_loop();
        setSoundSuspended(true);
    } else {
        setSoundSuspended(false);
        if (g_visibility) g_visibility(false);
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}
}  // namespace

bool available() {
    return true;
}

void runFrames(std::function<void()> frame) {
    g_frame = std::move(frame);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &visibilityChanged);
    // No simulated infinite loop: main returns and the runtime lives on, so nothing on its stack is
    // torn down under the running game.
    emscripten_set_main_loop(&runFrame, 0, EM_FALSE);
}

void onVisibilityChange(std::function<void(bool)> listener) {
    g_visibility = std::move(listener);
}

bool touchScreen() {
    return EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
}

}  // namespace engine::page

#else

namespace engine::page {
bool available() {
    return false;
}
void runFrames(std::function<void()>) {}
void onVisibilityChange(std::function<void(bool)>) {}
bool touchScreen() {
    return false;
}
}  // namespace engine::page

#endif
