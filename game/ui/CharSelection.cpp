// Character selection: stepping without wrap-around, one step per push, and the confirmation.
#include "game/ui/CharSelection.h"

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/input/InputManager.h"
#include "game/ui/UICharSelectionPortrait.h"
#include "game/ui/UIManager.h"

namespace game {

// Runs two choices over one row of portraits and ends them with a single confirmation. Player
// one's input clicks portraits, and SelectPlayer stores the prefab he chose. Player two's goes
// through chooseSecond, which writes his prefab and picture straight to GlobalPlayerData. Both
// steppers work on edges, so held input moves one portrait. Confirming sets confirmed_, which
// blocks joining and stepping while the fade runs and the scheduled loadLevel is pending.
KNOCKABOUT_REFLECT(CharSelection, engine::Behaviour) {
    t.field("ContinueButton", &CharSelection::ContinueButton);
    t.field("ContinueButtonSFXOnClick", &CharSelection::ContinueButtonSFXOnClick);
    t.field("loadLevelOnExit", &CharSelection::loadLevelOnExit);
    t.field("rightButtonDown", &CharSelection::rightButtonDown);
    t.field("leftButtonDown", &CharSelection::leftButtonDown);
    t.field("portraits", &CharSelection::portraits);
    t.method("OnContinueButtonClick", &CharSelection::OnContinueButtonClick);
    t.method("loadLevel", &CharSelection::loadLevel);
}

namespace {
// Ends 0.2 s before the load at kLoadDelay, so the view is already covered when the scene changes.
constexpr float kFadeDuration = 0.3f;
/// The load waits for the fade to cover the view.
constexpr float kLoadDelay = 0.5f;
}  // namespace

void CharSelection::onEnable() {
    confirmed_ = false;
    // Every visit starts with one player; a second joins again.
    GlobalPlayerData::Player2Device = SecondDevice::None;
    GlobalPlayerData::Player2Prefab.reset();
    // HUDPlayerPortrait falls back to player one's picture when this is empty.
    GlobalPlayerData::Player2HUDPortrait.clear();
    for (const engine::Ref<UICharSelectionPortrait>& p : portraits)
        if (p) p->MarkSecondChoice(false);
    listen(InputManager::onInputEvent, &CharSelection::InputEvent);
    listen(InputManager::onCombatInputEvent, &CharSelection::CombatInputEvent);
    listen(InputManager::movementStream(1), &CharSelection::SecondInputEvent);
    if (ContinueButton) ContinueButton->setActive(false);
}

void CharSelection::onStart() {
    // The level's file is read while the player chooses, not in the frame that loads it.
    if (!loadLevelOnExit.empty()) engine::Engine::current().prepareScene(loadLevelOnExit);
    // Rebuilt from the children, so entries already in the reflected field cannot appear twice or
    // out of order.
    portraits.clear();
    for (UICharSelectionPortrait* p : entity().findAllInChildren<UICharSelectionPortrait>())
        portraits.emplace_back(p);
    // A player without a pointer starts with a choice.
    const InputManager* input = entity().scene().find<InputManager>();
    if (input && (input->UseKeyboardInput || input->UseJoypadInput) && !portraits.empty() &&
        portraits.front())
        portraits.front()->OnClick();
}

void CharSelection::onUpdate() {
    // Checked before the join below: a Return press that confirms also keeps player two from
    // joining in the same frame.
    if (engine::Input::pressed(engine::Key::Return)) OnContinueButtonClick();
    if (confirmed_ || GlobalPlayerData::twoPlayers()) return;
    if (const SecondDevice device = joiningDevice(); device != SecondDevice::None) joinSecondPlayer(device);
}

SecondDevice CharSelection::joiningDevice() const {
    // The selection scene holds player one on the keyboard, so there the joypad is free.
    return InputDeviceSwitch::joiningDevice(entity().scene().find<InputManager>());
}

void CharSelection::joinSecondPlayer(SecondDevice device) {
    if (confirmed_ || device == SecondDevice::None || portraits.empty()) return;
    // Set before chooseSecond, because markSecondChoice draws the mark only when twoPlayers()
    // holds.
    GlobalPlayerData::Player2Device = device;
    // Forgets a push left from an earlier visit, which would otherwise swallow his first step in
    // that direction.
    secondLastX_ = 0.0f;
    size_t first = 0;
    for (size_t i = 0; i < portraits.size(); ++i)
        if (portraits[i] && portraits[i]->Selected) first = i;
    // With three portraits and player one on index 1, player two gets 2; with player one on 2
    // there is none to the right, so both share 2. When none is selected, first stays 0 and he
    // gets 1.
    chooseSecond(first + 1 < portraits.size() ? first + 1 : first);
}

void CharSelection::SecondInputEvent(engine::Vec2 dir) {
    if (confirmed_ || !GlobalPlayerData::twoPlayers() || portraits.empty()) return;
    // Only the sign counts. Inputs 0.3, 0.8, 0, 0.5 become 1, 1, 0, 1 and give two steps, and a
    // swing from right straight to left is also a new push.
    const float x = dir.x > 0.0f ? 1.0f : dir.x < 0.0f ? -1.0f : 0.0f;
    const bool newPush = x != 0.0f && x != secondLastX_;
    // Stored before the early return, so that a return to 0 is remembered and the next push
    // counts.
    secondLastX_ = x;
    if (!newPush) return;
    // The test for 0 comes before the subtraction because the index is unsigned and would wrap to
    // a huge value.
    if (x < 0.0f && secondChoice_ > 0) chooseSecond(secondChoice_ - 1);
    if (x > 0.0f && secondChoice_ + 1 < portraits.size()) chooseSecond(secondChoice_ + 1);
}

// The index must lie inside portraits, which is read unchecked below; both callers make sure of
// that.
void CharSelection::chooseSecond(size_t index) {
    // The old index is checked because it may date from before onStart rebuilt the list.
    if (secondChoice_ < portraits.size() && portraits[secondChoice_])
        portraits[secondChoice_]->MarkSecondChoice(false);
    secondChoice_ = index;
    const UICharSelectionPortrait* chosen = portraits[index].get();
    // An empty portrait slot clears both stored values, so nothing of the previous choice remains.
    GlobalPlayerData::Player2Prefab = chosen ? chosen->PlayerPrefab : nullptr;
    GlobalPlayerData::Player2HUDPortrait = chosen ? chosen->HUDPortrait : std::string();
    markSecondChoice();
}

void CharSelection::markSecondChoice() {
    if (!GlobalPlayerData::twoPlayers() || secondChoice_ >= portraits.size()) return;
    if (UICharSelectionPortrait* p = portraits[secondChoice_].get()) p->MarkSecondChoice(true);
}

void CharSelection::SelectPlayer(std::shared_ptr<engine::Template> playerPrefab) {
    GlobalPlayerData::Player1Prefab = std::move(playerPrefab);
    setContinueButtonVisible();
    // Choosing cleared every frame, player two's too.
    markSecondChoice();
}

void CharSelection::setContinueButtonVisible() {
    if (ContinueButton) ContinueButton->setActive(true);
}

void CharSelection::OnContinueButtonClick() {
    // The button, the Return key and any combat action all arrive here; only the first
    // confirmation may start a fade and a load.
    if (confirmed_) return;
    GlobalAudioPlayer::PlaySFX(ContinueButtonSFXOnClick);
    UIManager* ui = entity().scene().find<UIManager>();
    // Without a UIManager confirmed_ stays false, so a later press can try again; a missing fader
    // alone does not stop the load.
    if (!ui) return;
    if (ui->UI_fader) ui->UI_fader->Fade(UIFader::FADE::FadeOut, kFadeDuration, 0.0f);
    confirmed_ = true;
    // The call is made by name, so loadLevel has to stay registered in the reflection block.
    schedule(DelayedCalls::loadLevel, kLoadDelay);
}

void CharSelection::loadLevel() {
    if (loadLevelOnExit.empty()) {
        engine::Log::info("please define a level to load on character selection screen exit");
        // Nothing loads, so the choice is open again.
        confirmed_ = false;
        return;
    }
    engine::Engine::current().requestSceneLoad(loadLevelOnExit);
}

void CharSelection::InputEvent(engine::Vec2 dir) {
    if (confirmed_) return;
    // Each direction has its own latch, and both open only at 0. Going left, right, left without a
    // rest steps left once and right once; the last left does nothing.
    if (dir.x == 0.0f) {
        rightButtonDown = false;
        leftButtonDown = false;
        return;
    }
    if (dir.x < 0.0f && !leftButtonDown) OnLeftButtonDown();
    if (dir.x > 0.0f && !rightButtonDown) OnRightButtonDown();
}

void CharSelection::CombatInputEvent(INPUTACTION /*action*/) {
    OnContinueButtonClick();
}

void CharSelection::OnLeftButtonDown() {
    // Set even when no step follows, so input held at the left end does not search again on each
    // event.
    leftButtonDown = true;
    // A selected first portrait is passed over, so at the left end nothing changes.
    for (size_t i = 1; i < portraits.size(); ++i) {
        if (!portraits[i] || !portraits[i]->Selected) continue;
        portraits[i]->ResetAllButtons();
        if (portraits[i - 1]) portraits[i - 1]->OnClick();
        return;
    }
}

void CharSelection::OnRightButtonDown() {
    rightButtonDown = true;
    // Written as i + 1 < size() because size() - 1 would wrap on an empty list. The last portrait
    // is never tested, so at the right end nothing changes.
    for (size_t i = 0; i + 1 < portraits.size(); ++i) {
        if (!portraits[i] || !portraits[i]->Selected) continue;
        portraits[i]->ResetAllButtons();
        if (portraits[i + 1]) portraits[i + 1]->OnClick();
        // Without this return the loop would reach the portrait just clicked, find it selected and
        // run on to the last one.
        return;
    }
}

}  // namespace game
