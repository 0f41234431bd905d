// The render service: draws the scene from the main camera (instanced batches of the built-in meshes,
// one directional light, blended fades and blob shadows) and then the UI draw list, into a window or an
// off-screen GL surface. Screenshots read the frame back and write a PNG.
//
// Installed by installStandardServices when there is a window, or off-screen for --screenshot. The UI
// canvas hands over its quads and text through setUiSource().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Services.h"
#include "engine/render/UiDrawList.h"

namespace engine {

/// What one drawn frame cost.
struct FrameStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    /// Particles drawn, of every particle system in view.
    int particlesDrawn = 0;
};

class Renderer : public RenderService {
public:
    struct Config {
        std::string title = "Knockabout";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        /// No window: SDL's offscreen driver (EGL, Mesa's software renderer where there is no GPU).
        bool offscreen = false;
        /// Draw in render(); off-screen screenshot runs draw only the frame they save.
        bool drawEveryFrame = true;
    };

    /// Opens the window or surface and its GL context; null, with `error` set, when that fails.
    static std::unique_ptr<Renderer> create(const Config& config, std::string& error);
    ~Renderer() override;

    /// The renderer installed in the live engine, or null (headless runs without screenshots).
    [[nodiscard]] static Renderer* current();

    /// Frame step 10: draws the scene and the UI and presents it.
    void render() override;
    /// Draws the scene and the UI into the back buffer without presenting it.
    void drawFrame();
    /// Shows the back buffer.
    void present();
    /// Clears the back buffer to the clear colour and nothing else (the benchmark's baseline).
    void clearOnly();
    /// Waits until the GPU has finished every command.
    void finish();
    /// Draws the current state and writes it to a PNG file; false, with a logged reason, on failure.
    bool saveScreenshot(const std::string& path);

    /// Called at each drawn frame to fill the UI draw list (the canvas connects here).
    void setUiSource(std::function<void(UiDrawList&)> source) { uiSource_ = std::move(source); }
    /// Items added here are drawn over the canvas's at the next frame, then dropped.
    [[nodiscard]] UiDrawList& overlay() { return overlay_; }
    /// Width in pixels of a line of text at a font size.
    [[nodiscard]] float measureText(const std::string& text, float fontSize);

    /// Desktop fullscreen on or off (no effect off-screen).
    void setFullscreen(bool on);
    [[nodiscard]] bool fullscreen() const;
    /// What the last drawn frame cost.
    [[nodiscard]] const FrameStats& lastFrame() const { return stats_; }

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl, bool drawEveryFrame);
    std::unique_ptr<Impl> impl_;
    std::function<void(UiDrawList&)> uiSource_;
    UiDrawList overlay_;
    UiDrawList frameList_;
    FrameStats stats_;
    bool drawEveryFrame_ = true;
};

}  // namespace engine
