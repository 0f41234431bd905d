// LevelInit start-up. The order matters: the time scale is set before anything is created, the audio
// player registers before the others are created, and the interface exists before the start screen shows
// and before the input manager's first frame looks for it.
#include "game/core/LevelInit.h"

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ads/Ads.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/GameSettings.h"
#include "game/core/Roles.h"
#include "game/core/TypeNameLookup.h"
#include "game/input/InputManager.h"
#include "game/ui/UIManager.h"

namespace game {

KNOCKABOUT_REFLECT(LevelInit, engine::Behaviour) {
    t.field("LevelMusic", &LevelInit::LevelMusic);
    t.field("showMenuAtStart", &LevelInit::showMenuAtStart);
    t.field("playMusic", &LevelInit::playMusic);
    t.field("createUI", &LevelInit::createUI);
    t.field("createInputManager", &LevelInit::createInputManager);
    t.field("createAudioPlayer", &LevelInit::createAudioPlayer);
    t.field("createGameCamera", &LevelInit::createGameCamera);
    t.method("PlayMusic", &LevelInit::PlayMusic);
}

namespace {
// The music waits a second of game time, so a slowed start delays it too.
constexpr float kMusicDelay = 1.0f;

bool activeUpItsTree(const engine::Entity& entity) {
    for (const engine::Entity* e = &entity; e; e = e->parent())
        if (!e->activeSelf()) return false;
    return true;
}

// Whether `find` finds a component on an object of the scene that is active, or that its load is about to
// switch on. The loader builds the whole scene before it switches any of it on, so this also sees the
// objects listed after this one, which lookups (active objects only) do not see yet.
template <class Find>
bool sceneHolds(const engine::Scene& scene, Find find) {
    for (const auto& entity : scene.entities())
        if (activeUpItsTree(*entity) && find(*entity)) return true;
    return false;
}

template <class T>
bool sceneHolds(const engine::Scene& scene) {
    return sceneHolds(scene, [](const engine::Entity& e) { return e.get<T>(); });
}
}  // namespace

void LevelInit::onCreate() {
    settings = engine::Assets::tryLoad<GameSettings>(ResourceNames::GameSettings);
    applySettings();
    createGlobalObjects();
    if (playMusic && createAudioPlayer) schedule(DelayedCalls::PlayMusic, kMusicDelay);
    if (!showMenuAtStart.empty()) {
        // An interface listed after this object is not made yet, and hides its screens when it is: the
        // start screen then waits for the first frame.
        const engine::Scene& scene = entity().scene();
        startScreenWaits_ = !scene.find<UIManager>() && sceneHolds<UIManager>(scene);
        if (!startScreenWaits_) ShowMenuAtStart();
    }
    engine::Ads::initialize();
}

void LevelInit::onStart() {
    if (startScreenWaits_) ShowMenuAtStart();
    startScreenWaits_ = false;
}

void LevelInit::applySettings() {
    if (!settings) {
        engine::Log::info("LevelInit: no \"GameSettings\" asset; time scale and frame rate stay as they are");
        return;
    }
    engine::Time::setTimeScale(settings->timeScale);
    engine::Time::setTargetFrameRate(settings->framerate);
}

void LevelInit::createGlobalObjects() {
    const engine::Scene& scene = entity().scene();
    if (createAudioPlayer && !sceneHolds<AudioPlayer>(scene))
        audioplayer = createFromTemplate(ResourceNames::AudioPlayer);
    if (createInputManager && !sceneHolds<InputManager>(scene))
        createFromTemplate(ResourceNames::InputManager);
    if (createUI && !sceneHolds<UIManager>(scene)) createFromTemplate(ResourceNames::UI);
    const auto isCamera = [](const engine::Entity& e) { return findComponentNamed(e, "CameraFollow"); };
    if (createGameCamera && !sceneHolds(scene, isCamera)) createFromTemplate(ResourceNames::GameCamera);
}

engine::Entity* LevelInit::createFromTemplate(const char* name) {
    const auto templ = engine::Assets::tryLoad<engine::Template>(name);
    // The level asked for it: without it the level cannot be played (no interface, no input).
    if (!templ) {
        engine::Log::dataError(
            std::string("Resources/") + name + ".json", "",
            "LevelInit on " + engine::quote(entity().name()) + ": no template \"" + name + "\" to create");
        return nullptr;
    }
    if (const std::string why = whyNot(*templ, levelTemplateRole(name)); !why.empty()) {
        engine::Log::dataError(templ->file(), "", why);
        return nullptr;
    }
    return entity().scene().spawn(templ.get(), engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void LevelInit::PlayMusic() {
    if (!audioplayer) return;
    if (auto* player = audioplayer->get<AudioPlayer>()) player->playMusic(LevelMusic);
}

void LevelInit::ShowMenuAtStart() {
    auto* ui = entity().scene().find<UIManager>();
    if (!ui) {
        engine::Log::info("LevelInit on '" + entity().name() + "': no UIManager to show the start screen \"" +
                          showMenuAtStart + "\"");
        return;
    }
    // Whatever the last scene left on screen (a restart from the pause menu leaves it uncovered), the
    // new one starts covered and fades in.
    if (ui->UI_fader) ui->UI_fader->Cover();
    ui->ShowMenu(showMenuAtStart);
}

}  // namespace game
