// One portrait of the character selection screen: its frame colour shows hover and selection, and a
// click chooses its character and HUD picture.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Entity;
class Image;
class Template;
}  // namespace engine

namespace game {

class UICharSelectionPortrait : public engine::Behaviour,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler,
                                public engine::IPointerClickHandler {
public:
    /// The playable character this portrait stands for.
    std::shared_ptr<engine::Template> PlayerPrefab;
    [[nodiscard]] std::shared_ptr<engine::Template> playerPrefab() const { return PlayerPrefab; }
    /// Says what a template that cannot be a fighter lacks.
    void setPlayerPrefab(std::shared_ptr<engine::Template> prefab);
    /// Frame whose colour shows hover and selection.
    engine::Ref<engine::Image> Border;
    /// Frame colour when neither hovered nor selected.
    engine::Color BorderColorDefault;
    /// Frame colour while the pointer is over an unselected portrait.
    engine::Color BorderColorOver;
    /// Frame colour of the selected portrait.
    engine::Color BorderColorHighlight;
    /// Sound played when this portrait is chosen; empty plays none.
    std::string PlaySFXOnClick;
    /// Frame colour of player two's choice (player one's colour wins where both chose it).
    engine::Color BorderColorSecond{0.35f, 0.75f, 1.0f, 1.0f};
    /// This portrait is the current choice.
    bool Selected = false;
    /// This portrait is player two's choice.
    bool SecondSelected = false;
    /// Shown while this portrait is player two's choice (a "P2" tag); optional.
    engine::Ref<engine::Entity> SecondTag;
    /// Picture (texture name) stored for the in-game HUD.
    std::string HUDPortrait;

    /// Hover colour, unless selected.
    void Select();
    /// Default colour, unless selected.
    void Deselect();
    /// Chooses this portrait: highlight, sound, the character and the HUD picture stored.
    void OnClick();
    /// Clears the choice and the frame colour of every active portrait of the scene.
    void ResetAllButtons();
    /// Marks or unmarks this portrait as player two's choice.
    void MarkSecondChoice(bool chosen);

    /// Pointer enters: Select().
    void onPointerEnter(const engine::PointerEvent& event) override;
    /// Pointer leaves: Deselect().
    void onPointerExit(const engine::PointerEvent& event) override;
    /// Pointer click: OnClick().
    void onPointerClick(const engine::PointerEvent& event) override;

private:
    /// Colours the frame, when there is one.
    void setBorderColor(const engine::Color& color);
};

}  // namespace game
