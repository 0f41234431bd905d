// Installs the engine's real services. Each service adds its line here.
#include "engine/standard/StandardServices.h"

#include "animation/AnimationSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ads/Ads.h"
#include "engine/ads/HouseAds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "physics/PhysicsWorld.h"
#include "render/CanvasDrawing.h"

namespace engine {
namespace {

// A window when there is one to show; off-screen drawing for a headless screenshot; nothing otherwise.
void installRender(Engine& engine, const ServiceOptions& options) {
    if (options.headless && options.screenshotPath.empty()) return;
    Renderer::Config config;
    config.offscreen = options.headless;
    if (config.offscreen) {
        config.width = options.offscreenWidth;
        config.height = options.offscreenHeight;
    }
    config.drawEveryFrame = !options.headless;
    config.fullscreen = options.fullscreen;
    std::string error;
    auto renderer = Renderer::create(config, error);
    if (!renderer) return Log::error("render: " + error + "; nothing will be drawn");
    renderer->setUiSource(&drawCanvas);
    engine.setRender(std::move(renderer));
}

// The sound card in a window, a WAV file when asked for, else silence that still keeps time.
void installAudio(Engine& engine, const ServiceOptions& options) {
    std::unique_ptr<AudioDevice> device;
    std::string error;
    if (!options.audioOutPath.empty()) {
        // A file that cannot be opened is logged as a write error; the run goes on silent.
        device = AudioDevice::wavFile(options.audioOutPath, error);
    } else if (!options.headless) {
        device = AudioDevice::openSdl(error);
        if (!device) Log::info("audio: no sound device (" + error + "); playing silent");
    }
    engine.setAudio(std::make_unique<AudioMixer>(std::move(device)));
}

}  // namespace

void installStandardServices(Engine& engine, const ServiceOptions& options) {
    // Physics is the same with or without a window.
    engine.setPhysics(std::make_unique<physics::PhysicsWorld>());
    // Animation has no device: headless runs animate too, so events and root motion behave the same.
    engine.setAnimation(std::make_unique<AnimationSystem>());
    engine.setInput(InputSystem::create(options.headless));
    engine.setUi(std::make_unique<UiSystem>());
    Ads::setProvider(std::make_unique<HouseAds>(!options.headless));
    installRender(engine, options);
    installAudio(engine, options);
}

}  // namespace engine
