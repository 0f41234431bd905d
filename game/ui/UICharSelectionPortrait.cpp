// Portrait choice: at most one portrait of the scene is selected after any operation.
#include "game/ui/UICharSelectionPortrait.h"

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/Roles.h"
#include "game/ui/CharSelection.h"

namespace game {

// Turns pointer events on a portrait into frame colours and, on a click, into the chosen character
// and HUD picture. Hovering changes only the colour, and only on a portrait neither player has
// chosen. A click first clears every portrait found in the scene, then marks this one, and passes
// the prefab to the selection screen if there is one. Player two's mark is a separate flag, so one
// portrait can carry both choices.
KNOCKABOUT_REFLECT(UICharSelectionPortrait, engine::Behaviour) {
    t.property("PlayerPrefab", &UICharSelectionPortrait::playerPrefab,
               &UICharSelectionPortrait::setPlayerPrefab);
    t.field("Border", &UICharSelectionPortrait::Border);
    t.field("BorderColorDefault", &UICharSelectionPortrait::BorderColorDefault);
    t.field("BorderColorOver", &UICharSelectionPortrait::BorderColorOver);
    t.field("BorderColorHighlight", &UICharSelectionPortrait::BorderColorHighlight);
    t.field("PlaySFXOnClick", &UICharSelectionPortrait::PlaySFXOnClick);
    t.field("BorderColorSecond", &UICharSelectionPortrait::BorderColorSecond);
    t.field("Selected", &UICharSelectionPortrait::Selected);
    t.field("SecondTag", &UICharSelectionPortrait::SecondTag);
    t.field("HUDPortrait", &UICharSelectionPortrait::HUDPortrait);
    t.method("Select", &UICharSelectionPortrait::Select);
    t.method("Deselect", &UICharSelectionPortrait::Deselect);
    t.method("OnClick", &UICharSelectionPortrait::OnClick);
    t.method("ResetAllButtons", &UICharSelectionPortrait::ResetAllButtons);
}

// The role check runs only for a non-null prefab, and its outcome does not stop the assignment:
// the prefab is stored either way, and null clears the choice.
void UICharSelectionPortrait::setPlayerPrefab(std::shared_ptr<engine::Template> prefab) {
    if (prefab) checkTemplateRole("UICharSelectionPortrait", *prefab, kFighterRole);
    PlayerPrefab = std::move(prefab);
}

void UICharSelectionPortrait::Select() {
    if (!Selected && !SecondSelected) setBorderColor(BorderColorOver);
}

void UICharSelectionPortrait::Deselect() {
    if (!Selected && !SecondSelected) setBorderColor(BorderColorDefault);
}

// The flag and the tag follow the argument in every case, but the frame is recoloured only when
// player one has not chosen this portrait. Unmarking a portrait that is also Selected therefore
// keeps the highlight colour.
void UICharSelectionPortrait::MarkSecondChoice(bool chosen) {
    SecondSelected = chosen;
    if (SecondTag) SecondTag->setActive(chosen);
    if (!Selected) setBorderColor(chosen ? BorderColorSecond : BorderColorDefault);
}

void UICharSelectionPortrait::OnClick() {
    CharSelection* selection = entity().scene().find<CharSelection>();
    // A confirmed choice is final: a click during the fade before the level loads changes nothing.
    if (selection && selection->confirmed()) return;
    // Must come before the two lines below, because the reset includes this portrait and would
    // otherwise wipe its new choice and highlight.
    ResetAllButtons();
    Selected = true;
    setBorderColor(BorderColorHighlight);
    GlobalAudioPlayer::PlaySFX(PlaySFXOnClick);
    if (selection) selection->SelectPlayer(PlayerPrefab);
    // Stored also without a selection screen, so a HUD picture can be set from anywhere.
    GlobalPlayerData::PlayerHUDPortrait = HUDPortrait;
}

void UICharSelectionPortrait::ResetAllButtons() {
    for (UICharSelectionPortrait* portrait : entity().scene().findAll<UICharSelectionPortrait>()) {
        portrait->setBorderColor(portrait->BorderColorDefault);
        portrait->Selected = false;
    }
}

void UICharSelectionPortrait::onPointerEnter(const engine::PointerEvent& /*event*/) {
    Select();
}

void UICharSelectionPortrait::onPointerExit(const engine::PointerEvent& /*event*/) {
    Deselect();
}

void UICharSelectionPortrait::onPointerClick(const engine::PointerEvent& /*event*/) {
    OnClick();
}

void UICharSelectionPortrait::setBorderColor(const engine::Color& color) {
    if (Border) Border->color = color;
}

}  // namespace game
