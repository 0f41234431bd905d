// The pause menu. Time stops through the time scale (0), so routines, delayed calls, physics and
// animation all hold; the menu itself runs on updates, which go on every frame.
#include "game/ui/PauseMenu.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Resets.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/camera/CamShake.h"
#include "game/core/GameNames.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/input/InputManager.h"
#include "game/ui/ControlsPage.h"
#include "game/ui/SavedVolumes.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {
// Joypad buttons: start pauses and resumes, A confirms, B goes back; the d-pad moves the highlight.
constexpr engine::Key kStart = engine::joystickButton(7);
constexpr engine::Key kConfirmButton = engine::joystickButton(0);
constexpr engine::Key kBackButton = engine::joystickButton(1);
// A stick push counts once it passes this far.
constexpr float kStickPush = 0.5f;

// The settings are static and outlive any one menu, so they need an explicit reset. The constant
// exists only so that the registration runs during static initialisation.
[[maybe_unused]] const bool kVolumesReset = engine::Resets::add([] {
    PauseMenu::musicVolume = 1.0f;
    PauseMenu::effectsVolume = 1.0f;
    PauseMenu::screenShake = PauseMenu::FULL;
});

// Clamping keeps a volume in range at the ends: 0.95 with a step of 0.1 gives 1, and 0 with a step
// of -0.1 stays 0.
float stepped(float volume, float step) {
    return std::clamp(volume + step, 0.0f, 1.0f);
}
}  // namespace

KNOCKABOUT_REFLECT(PauseMenu, engine::Behaviour) {
    t.field("panel", &PauseMenu::panel);
    t.field("pauseButton", &PauseMenu::pauseButton);
    t.field("rows", &PauseMenu::rows);
    t.field("musicSlider", &PauseMenu::musicSlider);
    t.field("effectsSlider", &PauseMenu::effectsSlider);
    t.field("shakeValue", &PauseMenu::shakeValue);
    t.field("controls", &PauseMenu::controls);
    t.field("shakeLevelNames", &PauseMenu::shakeLevelNames);
    t.field("shakeStrengths", &PauseMenu::shakeStrengths);
    t.field("rowColor", &PauseMenu::rowColor);
    t.field("selectedColor", &PauseMenu::selectedColor);
    t.field("duckFactor", &PauseMenu::duckFactor);
    t.field("volumeStep", &PauseMenu::volumeStep);
    t.field("selectionScene", &PauseMenu::selectionScene);
    t.field("hint", &PauseMenu::hint);
    t.field("keyboardHint", &PauseMenu::keyboardHint);
    t.field("joypadHint", &PauseMenu::joypadHint);
    t.field("touchHint", &PauseMenu::touchHint);
    t.field("moveSFX", &PauseMenu::moveSFX);
    t.field("confirmSFX", &PauseMenu::confirmSFX);
    t.field("selected", &PauseMenu::selected);
    t.field("paused", &PauseMenu::paused);
    // The actions are registered by name so that they can be called from outside as well as from
    // navigate and Confirm. Each must therefore hold its own guards.
    t.method("TogglePause", &PauseMenu::TogglePause);
    t.method("Pause", &PauseMenu::Pause);
    t.method("Resume", &PauseMenu::Resume);
    t.method("RestartLevel", &PauseMenu::RestartLevel);
    t.method("QuitToSelection", &PauseMenu::QuitToSelection);
    t.method("MusicVolumeUp", &PauseMenu::MusicVolumeUp);
    t.method("MusicVolumeDown", &PauseMenu::MusicVolumeDown);
    t.method("EffectsVolumeUp", &PauseMenu::EffectsVolumeUp);
    t.method("EffectsVolumeDown", &PauseMenu::EffectsVolumeDown);
    t.method("NextScreenShake", &PauseMenu::NextScreenShake);
    t.method("PreviousScreenShake", &PauseMenu::PreviousScreenShake);
    t.method("OpenControls", &PauseMenu::OpenControls);
    t.method("Confirm", &PauseMenu::Confirm);
}

// The refresh matters even while hidden: the volumes and shake setting are static, so a new menu
// has to take over the values already in force.
void PauseMenu::onCreate() {
    if (panel) panel->setActive(false);
    paused = false;
    refresh();
}

void PauseMenu::onDisable() {
    if (paused) Resume();
    // Resume only asks for the input manager to be switched on at the next update, which a
    // disabled menu can't count on, so it is done here at once and the request is dropped.
    if (inputManager_) inputManager_->setEnabled(true);
    restoreInput_ = false;
}

void PauseMenu::onUpdate() {
    // Runs before the pause keys are read, so a pause in this same update switches the manager off
    // again afterwards and wins.
    if (restoreInput_) {
        restoreInput_ = false;
        if (inputManager_) inputManager_->setEnabled(true);
        inputManager_.reset();
    }
    const bool touchButton = engine::Input::hasTouchScreen() && !paused;
    if (pauseButton && pauseButton->activeSelf() != touchButton) pauseButton->setActive(touchButton);
    // Null while the game runs, so the page can take over the frame only during a pause.
    ControlsPage* page = paused ? controls.get() : nullptr;
    if (page && page->showing() && !engine::Input::pressed(kStart)) {
        // The page has its own back key (Escape); start still resumes the game from it.
        page->navigate(lastStick_);
    } else if (engine::Input::pressed(engine::Key::Escape) || engine::Input::pressed(kStart)) {
        TogglePause();
    } else if (paused) {
        navigate();
        showHint();
    }
    // Stored after the keys are handled, so that navigate and the controls page compare this frame
    // with the one before. It is also stored while the game runs, so a stick already held when the
    // menu opens doesn't count as a push.
    lastStick_ = {engine::Input::axis("Joypad Left-Right"), engine::Input::axis("Joypad Up-Down")};
    // Music started after the last look plays outside the groups until routed.
    if (!paused && (musicVolume < 1.0f || effectsVolume < 1.0f) && engine::Time::frameCount() % 30 == 0)
        routeAudio();
}

// Multiplying by sign lets one test serve both directions. For left (sign -1), going from 0 to
// -0.6 gives 0.6 against 0 and counts; staying at -0.6 on the next frame doesn't, so a held stick
// moves one step only.
bool PauseMenu::pushed(float value, float previous, float sign) {
    return value * sign > kStickPush && previous * sign <= kStickPush;
}

void PauseMenu::navigate() {
    using engine::Input;
    using engine::Key;
    const float x = Input::axis("Joypad Left-Right");
    const float y = Input::axis("Joypad Up-Down");
    // Rows are numbered from the top down, so up, which is positive on the stick, steps by -1.
    if (Input::pressed(Key::Up) || pushed(y, lastStick_.y, 1.0f)) moveSelection(-1);
    if (Input::pressed(Key::Down) || pushed(y, lastStick_.y, -1.0f)) moveSelection(1);
    const bool left = Input::pressed(Key::Left) || pushed(x, lastStick_.x, -1.0f);
    const bool right = Input::pressed(Key::Right) || pushed(x, lastStick_.x, 1.0f);
    // The row is read after any move above, so left or right pressed in the same frame as up or
    // down acts on the newly highlighted row.
    if (selected == MUSIC && left) MusicVolumeDown();
    if (selected == MUSIC && right) MusicVolumeUp();
    if (selected == EFFECTS && left) EffectsVolumeDown();
    if (selected == EFFECTS && right) EffectsVolumeUp();
    if (selected == SHAKE && left) PreviousScreenShake();
    if (selected == SHAKE && right) NextScreenShake();
    // Confirm takes precedence when both confirm and back are pressed in one frame.
    if (Input::pressed(Key::Return) || Input::pressed(Key::Z) || Input::pressed(kConfirmButton))
        Confirm();
    else if (Input::pressed(kBackButton))
        Resume();
}

void PauseMenu::moveSelection(int step) {
    // The remainder of a negative number is negative in C++, hence the second step: from RESUME
    // upwards, -1 % 7 is -1, plus 7 is 6, which is CONTROLS. From CONTROLS downwards, 7 % 7 is 0,
    // back at RESUME.
    selected = ((selected + step) % ROW_COUNT + ROW_COUNT) % ROW_COUNT;
    GlobalAudioPlayer::PlaySFX(moveSFX);
    refresh();
}

void PauseMenu::Confirm() {
    switch (selected) {
        case RESUME:
            GlobalAudioPlayer::PlaySFX(confirmSFX);
            return Resume();
        case RESTART:
            GlobalAudioPlayer::PlaySFX(confirmSFX);
            return RestartLevel();
        case QUIT:
            GlobalAudioPlayer::PlaySFX(confirmSFX);
            return QuitToSelection();
        case SHAKE:
            GlobalAudioPlayer::PlaySFX(confirmSFX);
            return NextScreenShake();
        case CONTROLS:
            GlobalAudioPlayer::PlaySFX(confirmSFX);
            return OpenControls();
        default:
            // A volume row: confirming does nothing, left and right change it.
            return;
    }
}

void PauseMenu::OpenControls() {
    // Ignored unless paused, since onUpdate passes frames to the page only during a pause.
    if (ControlsPage* page = controls.get(); page && paused) page->open();
}

void PauseMenu::TogglePause() {
    if (paused)
        Resume();
    else
        Pause();
}

// The screen must be active together with its parents to count. A scene without a UIManager never
// blocks pausing.
bool PauseMenu::gameOverShowing() const {
    const UIManager* ui = entity().scene().find<UIManager>();
    if (!ui) return false;
    return std::any_of(ui->UIMenus.begin(), ui->UIMenus.end(), [](const UI_Screen& s) {
        return s.UI_Name == ScreenNames::GameOver && s.UI_Gameobject && s.UI_Gameobject->activeInHierarchy();
    });
}

void PauseMenu::Pause() {
    // A second pause would save the stopped time scale of 0 as the one to give back, and resuming
    // would then leave the game frozen.
    if (paused || gameOverShowing()) return;
    paused = true;
    // Saved rather than assumed to be 1: a pause during slow motion at 0.5 returns to 0.5.
    savedTimeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
    // Cancels a restore still waiting from a resume since the last update, which would otherwise
    // switch the fighter's input on under the open menu.
    restoreInput_ = false;
    if (InputManager* manager = entity().scene().find<InputManager>()) {
        manager->setEnabled(false);
        inputManager_ = engine::Ref<InputManager>(manager);
    }
    selected = RESUME;
    showHint();
    if (panel) panel->setActive(true);
    hideInterfaceBelow();
    // Sources are put in their groups before the volumes are set, and paused is already true by
    // now, so applyVolumes includes the duck.
    routeAudio();
    applyVolumes();
    refresh();
}

void PauseMenu::Resume() {
    if (!paused) return;
    // Cleared before applyVolumes runs below, since that reads it to decide whether the music is
    // still ducked.
    paused = false;
    engine::Time::setTimeScale(savedTimeScale_);
    restoreInput_ = true;
    // Closes the page too, so that the next pause opens on the rows even if start was pressed from
    // within the page.
    if (ControlsPage* page = controls.get()) page->hide();
    if (panel) panel->setActive(false);
    showHiddenInterface();
    applyVolumes();
}

void PauseMenu::hideInterfaceBelow() {
    // Switching a canvas off only stops its drawing: its screens, routines and fades hold as they are.
    const engine::Canvas* own = entity().get<engine::Canvas>();
    for (engine::Canvas* canvas : entity().scene().findAll<engine::Canvas>()) {
        const engine::Entity* parent = canvas->entity().parent();
        const bool nested = parent && engine::Canvas::of(*parent);
        // Canvases already off are not recorded, so resuming doesn't turn them on. Those at or
        // above the menu's own order stay: with the menu at 10, a canvas at 5 is hidden and one at
        // 10 is not. If the menu's entity has no canvas, the order isn't compared.
        if (canvas == own || nested || !canvas->enabled() || (own && canvas->sortOrder >= own->sortOrder))
            continue;
        canvas->setEnabled(false);
        hiddenCanvases_.emplace_back(canvas);
    }
}

void PauseMenu::showHiddenInterface() {
    // A canvas destroyed during the pause leaves an empty reference and is skipped. Clearing the
    // list afterwards keeps a later resume from switching these on again.
    for (const engine::Ref<engine::Canvas>& canvas : hiddenCanvases_)
        if (canvas) canvas->setEnabled(true);
    hiddenCanvases_.clear();
}

void PauseMenu::RestartLevel() {
    // Resuming comes first so that the time scale and music level are given back before the load
    // is requested; QuitToSelection keeps the same order.
    Resume();
    engine::Engine& engine = engine::Engine::current();
    engine.requestSceneLoad(engine.activeSceneName());
}

void PauseMenu::QuitToSelection() {
    Resume();
    engine::Engine::current().requestSceneLoad(selectionScene);
}

void PauseMenu::MusicVolumeUp() {
    musicVolume = stepped(musicVolume, volumeStep);
    volumesChanged();
}

void PauseMenu::MusicVolumeDown() {
    musicVolume = stepped(musicVolume, -volumeStep);
    volumesChanged();
}

void PauseMenu::EffectsVolumeUp() {
    effectsVolume = stepped(effectsVolume, volumeStep);
    volumesChanged();
}

void PauseMenu::EffectsVolumeDown() {
    effectsVolume = stepped(effectsVolume, -volumeStep);
    volumesChanged();
}

// Shared by the four volume steps. It saves on every press, even one that the clamp left without
// effect.
void PauseMenu::volumesChanged() const {
    applyVolumes();
    refresh();
    SavedVolumes::save();
}

void PauseMenu::NextScreenShake() {
    stepScreenShake(1);
}

void PauseMenu::PreviousScreenShake() {
    stepScreenShake(-1);
}

void PauseMenu::stepScreenShake(int step) {
    // Wraps both ways as moveSelection does: from FULL backwards, -1 becomes 2, which is OFF; from
    // OFF forwards, 3 becomes 0, which is FULL.
    screenShake = static_cast<ShakeLevel>(((screenShake + step) % SHAKE_LEVEL_COUNT + SHAKE_LEVEL_COUNT) %
                                          SHAKE_LEVEL_COUNT);
    const auto level = static_cast<size_t>(screenShake);
    // With the default list REDUCED gives 0.4. A list too short for the setting falls back on full
    // strength.
    CamShake::strength = level < shakeStrengths.size() ? shakeStrengths[level] : 1.0f;
    refresh();
}

void PauseMenu::applyVolumes() const {
    // Worked out from the setting each time, not from the group's present level, so repeated calls
    // don't duck twice. A volume of 0.5 plays at 0.15 while paused with the default factor.
    // Effects are not ducked.
    engine::Audio::setGroupVolume(MixerGroups::Music, musicVolume * (paused ? duckFactor : 1.0f));
    engine::Audio::setGroupVolume(MixerGroups::Effects, effectsVolume);
}

void PauseMenu::routeAudio() const {
    // The audio player's music objects and its own source play outside any group unless told.
    const engine::Entity* player =
        GlobalAudioPlayer::audioPlayer ? &GlobalAudioPlayer::audioPlayer->entity() : nullptr;
    for (engine::AudioSource* source : entity().scene().findAll<engine::AudioSource>()) {
        // A group already set is kept, which makes this cheap to repeat and leaves deliberate
        // routing alone. Sources matching neither test below stay ungrouped.
        if (!source->outputGroup.empty()) continue;
        if (source->entity().name() == SoundNames::Music)
            source->outputGroup = MixerGroups::Music;
        else if (&source->entity() == player)
            source->outputGroup = MixerGroups::Effects;
    }
}

void PauseMenu::showHint() const {
    if (!hint) return;
    // The device used this frame (the menu reads every device), else the one the device switch has on;
    // with neither the line stays as it was.
    std::optional<engine::InputDevice> device = InputDeviceSwitch::deviceUsedThisFrame();
    if (!device)
        if (const InputDeviceSwitch* devices = entity().scene().find<InputDeviceSwitch>())
            device = devices->currentDevice();
    if (!device) return;
    // The keyboard line serves for any device that is neither joypad nor touch screen.
    const std::string* line = &keyboardHint;
    if (*device == engine::InputDevice::Joypad) line = &joypadHint;
    if (*device == engine::InputDevice::TouchScreen) line = &touchHint;
    // A hint left empty keeps the words already shown instead of blanking the line.
    if (!line->empty()) hint->text = *line;
}

void PauseMenu::refresh() const {
    // The index is compared with selected, so the list must follow Row order; an empty entry is
    // skipped but still takes up its place.
    for (size_t i = 0; i < rows.size(); ++i)
        if (engine::Image* row = rows[i].get())
            row->color = static_cast<int>(i) == selected ? selectedColor : rowColor;
    if (musicSlider) musicSlider->setValue(musicVolume);
    if (effectsSlider) effectsSlider->setValue(effectsVolume);
    const auto level = static_cast<size_t>(screenShake);
    // A setting without a name in the list leaves the previous text standing.
    if (shakeValue && level < shakeLevelNames.size()) shakeValue->text = shakeLevelNames[level];
}

}  // namespace game
