// Game over: one restart per pending reload, however many presses arrive.
#include "game/ui/GameOverScrn.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/input/InputManager.h"
#include "game/ui/ButtonFlicker.h"
#include "game/ui/InterstitialAds.h"
#include "game/ui/UIFader.h"

namespace game {

KNOCKABOUT_REFLECT(GameOverScrn, engine::Behaviour) {
    t.field("text", &GameOverScrn::text);
    t.field("ColorTransition", &GameOverScrn::ColorTransition);
    t.field("speed", &GameOverScrn::speed);
    t.field("fader", &GameOverScrn::fader);
    t.field("restartInProgress", &GameOverScrn::restartInProgress);
    t.method("RestartLevel", &GameOverScrn::RestartLevel);
    t.method("RestartScene", &GameOverScrn::RestartScene);
}

namespace {
/// The view is covered from 0.5 s to 1.0 s after the press; the reload comes at 1 s.
constexpr float kFadeDuration = 0.5f;
constexpr float kFadeDelay = 0.5f;
constexpr float kRestartDelay = 1.0f;
}  // namespace

void GameOverScrn::onEnable() {
    // Either player's press: the screen is the whole game's.
    listen(InputManager::actionStream(0), &GameOverScrn::InputEvent);
    listen(InputManager::actionStream(1), &GameOverScrn::InputEvent);
    // The level's file is read again while the screen shows, not in the frame that restarts it.
    engine::Engine& engine = engine::Engine::current();
    engine.prepareScene(engine.activeSceneName());
}

float GameOverScrn::pingPong(double v) {
    return static_cast<float>(1.0 - std::abs(std::fmod(v, 2.0) - 1.0));
}

void GameOverScrn::onUpdate() {
    if (text && text->entity().activeInHierarchy())
        text->color = ColorTransition.evaluate(pingPong(engine::Time::time() * static_cast<double>(speed)));
    if (engine::Input::mousePressed(0) || engine::Input::pressed(engine::Key::Return)) RestartLevel();
}

void GameOverScrn::InputEvent(INPUTACTION action) {
    if (action == INPUTACTION::PUNCH || action == INPUTACTION::KICK) RestartLevel();
}

void GameOverScrn::RestartLevel() {
    if (restartInProgress) return;
    restartInProgress = true;
    GlobalAudioPlayer::PlaySFX(SoundNames::ButtonStart);
    // Only the first button found blinks.
    if (ButtonFlicker* button = entity().findInChildren<ButtonFlicker>()) button->StartButtonFlicker();
    if (fader) fader->Fade(UIFader::FADE::FadeOut, kFadeDuration, kFadeDelay);
    schedule(DelayedCalls::RestartScene, kRestartDelay);
}

void GameOverScrn::RestartScene() {
    restartInProgress = false;
    // The player chose to stop here: an advert may come now, over the covered view, before the reload.
    InterstitialAds::showAtBreak([scene = engine::Engine::current().activeSceneName()] {
        engine::Engine::current().requestSceneLoad(scene);
    });
}

}  // namespace game
