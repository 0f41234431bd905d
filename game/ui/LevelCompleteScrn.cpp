// Level complete: one way on, back to the selection screen, however many presses arrive.
#include "game/ui/LevelCompleteScrn.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/input/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/ui/ButtonFlicker.h"
#include "game/ui/InterstitialAds.h"
#include "game/ui/UIFader.h"
#include "game/core/Capitals.h"

namespace game {

KNOCKABOUT_REFLECT(LevelCompleteScrn, engine::Behaviour) {
    t.field("fader", &LevelCompleteScrn::fader);
    t.field("fighters", &LevelCompleteScrn::fighters);
    t.field("selectionScene", &LevelCompleteScrn::selectionScene);
    t.field("leaving", &LevelCompleteScrn::leaving);
    t.method("PlayAgain", &LevelCompleteScrn::PlayAgain);
    t.method("LeaveLevel", &LevelCompleteScrn::LeaveLevel);
}

namespace {
/// The prompt blinks while the view is covered; the advert or the load comes once it is.
constexpr float kFadeDuration = 0.5f;
constexpr float kFadeDelay = 0.3f;
constexpr float kLeaveDelay = 0.85f;
/// Real seconds the screen shows before a press counts: a punch still flying from the fight (or the
/// slow motion before it) must not skip the screen as it fades in.
constexpr double kSeenAfter = 1.5;

/// "P1 ROOK 14/20 HP    P2 VELA 20/20 HP": every fighter of the scene, a downed one too, by player.
std::string fightersLine(const engine::Scene& scene) {
    // Every entity, not only the active ones: a player who fell is switched off until he comes back.
    std::vector<const engine::Entity*> players;
    for (const std::unique_ptr<engine::Entity>& e : scene.entities())
        if (e->tag() == Tags::Player && e->get<PlayerCombat>()) players.push_back(e.get());
    std::stable_sort(players.begin(), players.end(), [](const engine::Entity* a, const engine::Entity* b) {
        return PlayerCombat::playerIndexOf(*a) < PlayerCombat::playerIndexOf(*b);
    });
    std::string line;
    for (const engine::Entity* p : players) {
        const HealthSystem* health = p->get<HealthSystem>();
        if (!line.empty()) line += "    ";
        line += "P" + std::to_string(PlayerCombat::playerIndexOf(*p) + 1) + " " + capitals(p->name());
        if (health)
            line += " " + std::to_string(health->currentHp()) + "/" + std::to_string(health->maxHp()) + " HP";
    }
    return line;
}
}  // namespace

void LevelCompleteScrn::onEnable() {
    shownAt_ = engine::Time::realTime();
    // Either player's press: the screen is the whole game's.
    listen(InputManager::actionStream(0), &LevelCompleteScrn::InputEvent);
    listen(InputManager::actionStream(1), &LevelCompleteScrn::InputEvent);
    showFighters();
}

void LevelCompleteScrn::showFighters() {
    if (!fighters) return;
    const bool two = GlobalPlayerData::twoPlayers();
    fighters->setActive(two);
    if (!two) return;
    const std::string line = fightersLine(entity().scene());
    for (engine::Text* text : fighters->findAllInChildren<engine::Text>()) text->text = line;
}

void LevelCompleteScrn::onUpdate() {
    if (engine::Input::mousePressed(0) || engine::Input::pressed(engine::Key::Return)) PlayAgain();
}

void LevelCompleteScrn::InputEvent(INPUTACTION action) {
    if (action == INPUTACTION::PUNCH) PlayAgain();
}

void LevelCompleteScrn::PlayAgain() {
    if (leaving || engine::Time::realTime() - shownAt_ < kSeenAfter) return;
    leaving = true;
    GlobalAudioPlayer::PlaySFX(SoundNames::ButtonStart);
    if (ButtonFlicker* button = entity().findInChildren<ButtonFlicker>()) button->StartButtonFlicker();
    if (fader) fader->Fade(UIFader::FADE::FadeOut, kFadeDuration, kFadeDelay);
    schedule(DelayedCalls::LeaveLevel, kLeaveDelay);
}

void LevelCompleteScrn::LeaveLevel() {
    leaving = false;
    // The player has seen what the level won and chosen to go on: a break an advert may fill.
    InterstitialAds::showAtBreak(
        [scene = selectionScene] { engine::Engine::current().requestSceneLoad(scene); });
}

}  // namespace game
