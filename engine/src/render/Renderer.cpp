// The render service: window or off-screen surface, frame drawing, presenting and screenshots.
#include "engine/render/Renderer.h"

#include <filesystem>
#include <vector>

#include <stb/stb_image_write.h>
#include <nlohmann/json.hpp>

#include "../platform/Window.h"
#include "Gl.h"
#include "SceneDrawer.h"
#include "TextureCache.h"
#include "UiDrawer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/ProjectSettings.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// "render": {"font": FILE} in the project settings; a relative file is inside the assets folder.
std::string fontPath() {
    // A missing section, a missing key or a value of the wrong type each falls back to the default
    // font; only the wrong type is logged, since leaving the setting out is normal.
    const nlohmann::json* render = ProjectSettings::section("render");
    if (!render) return kDefaultFont;
    const auto font = render->find("font");
    if (font == render->end()) return kDefaultFont;
    if (!font->is_string()) {
        Log::dataError("ProjectSettings.json", "/render/font", "expected a font file name");
        return kDefaultFont;
    }
    const std::filesystem::path path(font->get<std::string>());
    // Without an engine there is no assets root to join to, so a relative path is returned as it
    // stands. With an assetsRoot of "assets", "ui/a.ttf" becomes "assets/ui/a.ttf".
    if (path.is_absolute() || !Engine::currentOrNull()) return path.string();
    return (std::filesystem::path(Engine::current().config().assetsRoot) / path).string();
}
}  // namespace

// Member order matters: members are destroyed in reverse, so when create() fails halfway the
// window, declared first, outlives the GL objects of the others.
struct Renderer::Impl {
    std::unique_ptr<platform::Window> window;
    render::TextureCache textures;
    render::SceneDrawer scene;
    render::UiDrawer ui;
    // Surface size in pixels: taken from the config at creation, then refreshed by drawFrame()
    // unless the surface is off-screen.
    int width = 0;
    int height = 0;
    // The overlay taken by the last render(), kept so that saveScreenshot() can draw the same
    // frame again.
    UiDrawList shownOverlay;
};

// The steps depend on each other: the window brings the GL context, the context is needed to load
// the GL functions, and the drawers call those functions in init(). On failure the result is null
// and error holds the reason.
std::unique_ptr<Renderer> Renderer::create(const Config& config, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->window = platform::Window::open(
        {config.title, config.width, config.height, config.fullscreen, config.offscreen}, error);
    if (!impl->window) return nullptr;
    const char* missing = nullptr;
    if (!gl::load(missing)) {
        error = std::string("OpenGL function missing: ") + missing;
        return nullptr;
    }
    if (!impl->scene.init(error) || !impl->ui.init(error)) return nullptr;
    impl->ui.loadFont(fontPath());
    impl->width = config.width;
    impl->height = config.height;
    // An off-screen surface never changes size: cameras and the interface lay out for it from the start.
    if (config.offscreen)
        Screen::setSize(static_cast<float>(config.width), static_cast<float>(config.height));
    // GetString may return null, and building a std::string from null is undefined, hence the "?"
    // fallbacks below.
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    Log::detail(std::string("render: OpenGL ") + (version ? version : "?") + " on " + (device ? device : "?") +
              (config.offscreen ? " (off-screen)" : ""));
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl), config.drawEveryFrame));
}

Renderer::Renderer(std::unique_ptr<Impl> impl, bool drawEveryFrame)
    : impl_(std::move(impl)), drawEveryFrame_(drawEveryFrame) {}

Renderer::~Renderer() {
    // GL objects go while their context still exists; the window (and context) last.
    auto window = std::move(impl_->window);
    impl_.reset();
    window.reset();
    Screen::reset();
}

// Null when no engine exists or when its render service is of another type, so callers must check
// the result.
Renderer* Renderer::current() {
    Engine* engine = Engine::currentOrNull();
    return engine ? dynamic_cast<Renderer*>(&engine->render()) : nullptr;
}

// The overlay is taken over even when drawing is switched off, so a later screenshot still shows
// it.
void Renderer::render() {
    // What was added for this frame is what this frame shows, also to a screenshot taken after it.
    impl_->shownOverlay = std::move(overlay_);
    // A moved-from list is not guaranteed to be empty; clearing it keeps this frame's items out of
    // the next one.
    overlay_.clear();
    if (!drawEveryFrame_) return;
    drawFrame();
    present();
}

// Draws without presenting, so render() and saveScreenshot() can share it. The statistics restart
// with each call.
void Renderer::drawFrame() {
    stats_ = {};
    if (!impl_->window->offscreen()) {
        impl_->window->drawableSize(impl_->width, impl_->height);
        Screen::setSize(impl_->width, impl_->height);
    }
    gl::Viewport(0, 0, impl_->width, impl_->height);
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
    gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear leaves the depth buffer untouched while depth writes are masked off.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    impl_->scene.draw(impl_->textures, stats_);
    // The interface is drawn after the scene, with the overlay's items added behind those of
    // uiSource_ in the list.
    frameList_.clear();
    if (uiSource_) uiSource_(frameList_);
    for (const UiDrawList::Item& item : impl_->shownOverlay.items())
        std::visit([this](const auto& i) { frameList_.add(i); }, item);
    impl_->ui.draw(frameList_, impl_->width, impl_->height, impl_->textures, stats_);
}

void Renderer::present() {
    impl_->window->swap();
}

// Uses the size known from the last drawFrame() or from creation, and does not present.
void Renderer::clearOnly() {
    gl::Viewport(0, 0, impl_->width, impl_->height);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::finish() {
    gl::Finish();
}

// Draws the frame anew instead of reading back a presented one: a swap leaves the back buffer
// undefined, and render() may not have drawn at all. This also runs uiSource_ again.
bool Renderer::saveScreenshot(const std::string& path) {
    drawFrame();
    gl::Finish();
    const int w = impl_->width;
    const int h = impl_->height;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up, PNG's top-down; the frame is opaque whatever alpha the blending left.
    std::vector<unsigned char> rows(pixels.size());
    // With w = 2 and h = 3 the stride is 8: output row 0 copies bytes 16 to 23, the last row GL
    // returned.
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy(pixels.begin() + stride * (h - 1 - y), pixels.begin() + stride * (h - y),
                  rows.begin() + stride * y);
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    // Encoded in memory and written through a checked file, so a full disk is not reported as written.
    std::string png;
    // The encoder may hand over its output in several pieces, so each is appended.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rows.data(), static_cast<int>(stride))) {
        Log::writeError(path, "the PNG could not be encoded");
        return false;
    }
    if (!OutputFile::writeWhole(path, png)) return false;
    Log::info("render: screenshot written to " + path);
    // These counts come from the drawFrame() call above.
    Log::detail("render: the screenshot's frame: " + std::to_string(stats_.drawCalls) + " draw calls, " +
                std::to_string(stats_.meshesDrawn) + " meshes drawn, " + std::to_string(stats_.meshesCulled) +
                " culled");
    return true;
}

float Renderer::measureText(const std::string& text, float fontSize) {
    return impl_->ui.measure(text, fontSize);
}

void Renderer::setFullscreen(bool on) {
    impl_->window->setFullscreen(on);
}
bool Renderer::fullscreen() const {
    return impl_->window->fullscreen();
}

}  // namespace engine
