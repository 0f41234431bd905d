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
}  // namespace

void LevelInit::onCreate() {
    settings = engine::Assets::tryLoad<GameSettings>(ResourceNames::GameSettings);
    applySettings();
    createGlobalObjects();
    if (playMusic && createAudioPlayer) schedule(DelayedCalls::PlayMusic, kMusicDelay);
    if (!showMenuAtStart.empty()) ShowMenuAtStart();
    engine::Ads::initialize();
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
    if (createAudioPlayer && !scene.find<AudioPlayer>())
        audioplayer = createFromTemplate(ResourceNames::AudioPlayer);
    if (createInputManager && !scene.find<InputManager>()) createFromTemplate(ResourceNames::InputManager);
    if (createUI && !scene.find<UIManager>()) createFromTemplate(ResourceNames::UI);
    if (createGameCamera && !sceneHasComponentNamed(scene, "CameraFollow"))
        createFromTemplate(ResourceNames::GameCamera);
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
    ui->ShowMenu(showMenuAtStart);
}

}  // namespace game
