// The "LevelComplete" screen's controller: the first punch, primary click or Return press once it has
// been seen takes the player back to the selection screen: a sound, a blinking prompt, a fade, an advert if
// one may come, then the load.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Ref.h"
#include "game/core/INPUTACTION.h"

namespace game {

class UIFader;

class LevelCompleteScrn : public engine::Behaviour {
public:
    /// Covers the view before the load.
    engine::Ref<UIFader> fader;
    /// The line naming both fighters and their hit points: shown when two played, hidden otherwise.
    engine::Ref<engine::Entity> fighters;
    /// Where playing again starts.
    std::string selectionScene = "CharacterSelection";
    /// The player has chosen to go on; further presses do nothing.
    bool leaving = false;

    /// Listens to the action stream while the screen is shown, and fills in or hides the fighters' line.
    void onEnable() override;
    /// The mouse and Return check.
    void onUpdate() override;

    /// Punch plays again; other actions are ignored.
    void InputEvent(INPUTACTION action);
    /// Starts leaving for the selection screen unless already leaving or just shown.
    void PlayAgain();
    /// Shows an advert, if one may come, then loads the selection screen (called by name, "LeaveLevel").
    void LeaveLevel();

private:
    /// Shows the fighters' line (its text and shadow alike) when two played.
    void showFighters();

    double shownAt_ = 0.0;
};

}  // namespace game
