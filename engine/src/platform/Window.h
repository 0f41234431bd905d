// The SDL window and its OpenGL context (3.3 core, or ES 3.0 when built for phones). Off-screen windows
// use SDL's "offscreen" video driver, which gives a GL context through EGL with no display at all.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::platform {

struct WindowConfig {
    std::string title = "Knockabout";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// No display: SDL's offscreen driver, named explicitly.
    bool offscreen = false;
};

class Window {
public:
    /// Opens a window with a current GL context; null, with `error` set, when it cannot.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Shows the back buffer.
    void swap();
    /// Size of the drawable area in pixels.
    void drawableSize(int& width, int& height) const;
    /// Switches desktop fullscreen on or off.
    void setFullscreen(bool on);
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }
    [[nodiscard]] bool offscreen() const { return offscreen_; }
    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool offscreen_ = false;
};

}  // namespace engine::platform
