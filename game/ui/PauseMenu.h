// The pause menu: Escape or the joypad's start button (or the on-screen pause button on touch devices)
// stops game time, ducks the music and shows resume, restart level, quit to character selection, and the
// music and effects volumes, the screen shake and the controls page. Keyboard and joypad move a highlight over the rows;
// mouse and touch press the rows' buttons. While it shows, the input manager is switched off so no key
// reaches the fighter, and the interface under it (stage banner, HUD, help panel) is not drawn, so the
// menu stands on the dimmed street.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Canvas;
class Entity;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ControlsPage;
class InputManager;

class PauseMenu : public engine::Behaviour {
public:
    /// The rows, in order.
    enum Row { RESUME = 0, RESTART = 1, QUIT = 2, MUSIC = 3, EFFECTS = 4, SHAKE = 5, CONTROLS = 6, ROW_COUNT = 7 };
    /// The screen-shake settings, in the order the row steps through them.
    enum ShakeLevel { FULL = 0, REDUCED = 1, OFF = 2, SHAKE_LEVEL_COUNT = 3 };

    /// Music volume the sliders set, 0–1; kept for the whole run (and the next, see SavedVolumes).
    static inline float musicVolume = 1.0f;
    /// Sound-effect volume the sliders set, 0–1; kept for the whole run (and the next).
    static inline float effectsVolume = 1.0f;
    /// The screen-shake setting; kept for the whole run.
    static inline ShakeLevel screenShake = FULL;

    /// The menu, shown while paused.
    engine::Ref<engine::Entity> panel;
    /// The on-screen pause button, shown on touch devices while not paused.
    engine::Ref<engine::Entity> pauseButton;
    /// Each row's background, in Row order; the selected one is highlighted.
    std::vector<engine::Ref<engine::Image>> rows;
    /// Shows the music volume.
    engine::Ref<engine::Slider> musicSlider;
    /// Shows the effects volume.
    engine::Ref<engine::Slider> effectsSlider;
    /// Shows the screen-shake setting.
    engine::Ref<engine::Text> shakeValue;
    /// The controls page, which takes the menu's frames while it shows.
    engine::Ref<ControlsPage> controls;
    /// What shakeValue says for each setting, in ShakeLevel order.
    std::vector<std::string> shakeLevelNames{"FULL", "REDUCED", "OFF"};
    /// The shake's strength for each setting, in ShakeLevel order.
    std::vector<float> shakeStrengths{1.0f, 0.4f, 0.0f};
    /// Row colour.
    engine::Color rowColor{0.15f, 0.15f, 0.2f, 0.9f};
    /// Colour of the selected row.
    engine::Color selectedColor{0.9f, 0.6f, 0.1f, 0.95f};
    /// The music plays at this part of its volume while the menu shows.
    float duckFactor = 0.3f;
    /// One press left or right changes a volume by this much.
    float volumeStep = 0.1f;
    /// The scene "quit" goes to.
    std::string selectionScene = "CharacterSelection";
    /// The line under the rows that names the controls.
    engine::Ref<engine::Text> hint;
    /// The hint on a keyboard.
    std::string keyboardHint;
    /// The hint on a joypad.
    std::string joypadHint;
    /// The hint on a touch screen.
    std::string touchHint;
    /// Sound when the highlight moves; empty plays none.
    std::string moveSFX;
    /// Sound when a row is chosen; empty plays none.
    std::string confirmSFX;
    /// The highlighted row.
    int selected = RESUME;
    /// Game time is stopped by this menu.
    bool paused = false;

    /// Hides the menu.
    void onCreate() override;
    /// Restores time and music if the menu goes while it shows.
    void onDisable() override;
    /// The pause keys, then the menu keys while paused.
    void onUpdate() override;

    /// Pauses, or resumes when paused.
    void TogglePause();
    /// Stops game time, ducks the music, switches the input manager off and shows the menu.
    void Pause();
    /// Hides the menu and gives back time, music and input.
    void Resume();
    /// Resumes and reloads the level.
    void RestartLevel();
    /// Resumes and loads the character selection.
    void QuitToSelection();
    /// Music a step louder.
    void MusicVolumeUp();
    /// Music a step quieter.
    void MusicVolumeDown();
    /// Effects a step louder.
    void EffectsVolumeUp();
    /// Effects a step quieter.
    void EffectsVolumeDown();
    /// The next screen-shake setting (after OFF, FULL again).
    void NextScreenShake();
    /// The previous screen-shake setting.
    void PreviousScreenShake();
    /// Opens the controls page in the rows' place.
    void OpenControls();
    /// Carries out the highlighted row.
    void Confirm();

    /// Puts the volumes (and the duck while paused) on the mixer groups "Music" and "SFX".
    void applyVolumes() const;
    /// Steps the screen-shake setting and hands its strength to the camera shake.
    void stepScreenShake(int step);
    /// Whether an axis crossed into a direction this frame (a stick push).
    [[nodiscard]] static bool pushed(float value, float previous, float sign);

private:
    /// Up and down move the highlight, left and right change a volume, confirm and back act.
    void navigate();
    /// Moves the highlight by `step` rows, wrapping.
    void moveSelection(int step);
    /// Names the controls of the device in use under the rows.
    void showHint() const;
    /// Colours the rows and sets the sliders.
    void refresh() const;
    /// Hides the interface drawn under the menu (stage banner, HUD, help panel, hints) without stopping it.
    void hideInterfaceBelow();
    /// Shows again what hideInterfaceBelow hid.
    void showHiddenInterface();
    /// A volume changed: it is heard, shown and kept for the next run.
    void volumesChanged() const;
    /// Sends the game's music and effects through the mixer groups the volumes act on.
    void routeAudio() const;
    /// Whether the game-over screen shows (no pausing then).
    [[nodiscard]] bool gameOverShowing() const;
    /// The time scale to give back on resume.
    float savedTimeScale_ = 1.0f;
    /// The input manager switched off while paused.
    engine::Ref<InputManager> inputManager_;
    /// Switch the input manager back on at the next update, after the resuming press has passed.
    bool restoreInput_ = false;
    /// The canvases hidden while the menu shows.
    std::vector<engine::Ref<engine::Canvas>> hiddenCanvases_;
    /// The joypad axes last frame, for stick pushes.
    engine::Vec2 lastStick_{0.0f};
};

}  // namespace game
