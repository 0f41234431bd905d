// The character selection screen's controller: steps between portraits with left and right input,
// stores the chosen character in GlobalPlayerData, and on confirming fades out and loads the first level.
// A second player joins with the punch of a free device (the keyboard's second layout, the joypad) and
// steps with his own input; player one's confirmation takes both into the level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/INPUTACTION.h"

namespace engine {
class Entity;
class Template;
}  // namespace engine

namespace game {

class UICharSelectionPortrait;

class CharSelection : public engine::Behaviour {
public:
    /// The continue button, hidden until a character is chosen.
    engine::Ref<engine::Entity> ContinueButton;
    /// Sound played on confirming; empty plays none.
    std::string ContinueButtonSFXOnClick;
    /// Scene loaded on confirming.
    std::string loadLevelOnExit = "Game";
    /// A right step was taken and the horizontal input has not returned to 0 since.
    bool rightButtonDown = false;
    /// A left step was taken and the horizontal input has not returned to 0 since.
    bool leftButtonDown = false;
    /// The portraits in stepping order, found at start.
    std::vector<engine::Ref<UICharSelectionPortrait>> portraits;

    /// Listens to both input streams and hides the continue button; the screen shows again, so a new
    /// choice can be made.
    void onEnable() override;
    /// Finds the portraits; with keyboard or joypad input the first one is chosen.
    void onStart() override;
    /// The Return key confirms; a free device's punch or confirm joins player two.
    void onUpdate() override;

    /// Stores the chosen character and shows the continue button.
    void SelectPlayer(std::shared_ptr<engine::Template> playerPrefab);
    /// Confirms: sound, fade out, the level load half a second later. Bound to the continue button.
    void OnContinueButtonClick();
    /// Loads loadLevelOnExit (called by name, "loadLevel", after confirming).
    void loadLevel();
    /// Steps between portraits with the horizontal part of the movement vector.
    void InputEvent(engine::Vec2 dir);
    /// Any action confirms.
    void CombatInputEvent(INPUTACTION action);
    /// A choice was confirmed and the screen has not shown again since: the choice is final.
    [[nodiscard]] bool confirmed() const { return confirmed_; }
    /// Player two's portrait (an index into `portraits`), while he has joined.
    [[nodiscard]] size_t secondChoice() const { return secondChoice_; }
    /// Player two joins with `device`, choosing the portrait after player one's.
    void joinSecondPlayer(SecondDevice device);
    /// Steps player two's choice with the horizontal part of his movement vector.
    void SecondInputEvent(engine::Vec2 dir);
    /// The device whose punch or confirm went down this frame and may join, if any: the second layout,
    /// or the joypad unless player one reads it.
    [[nodiscard]] SecondDevice joiningDevice() const;

private:
    /// Shows the continue button, when there is one.
    void setContinueButtonVisible();
    /// Chooses the portrait left of the selected one, if any.
    void OnLeftButtonDown();
    /// Chooses the portrait right of the selected one, if any.
    void OnRightButtonDown();

    /// Stores player two's choice and marks its portrait.
    void chooseSecond(size_t index);
    /// Marks player two's portrait again (player one's choice repaints every frame).
    void markSecondChoice();

    /// Player two's portrait.
    size_t secondChoice_ = 0;
    /// Player two's last horizontal push, so that one push is one step.
    float secondLastX_ = 0.0f;
    /// Set on confirming, until the screen shows again: nothing changes the choice during the fade before
    /// the load, and the level loads once.
    bool confirmed_ = false;
};

}  // namespace game
