// Portrait frames: hover colours only unselected portraits; a click outside a selection screen still
// stores the HUD picture.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalPlayerData.h"
#include "game/ui/UICharSelectionPortrait.h"
#include "support/TestWorld.h"

using engine::Color;

namespace {

const Color kDefault{0.5f, 0.5f, 0.5f, 1.0f};
const Color kOver{1.0f, 1.0f, 0.0f, 1.0f};
const Color kHighlight{1.0f, 0.0f, 0.0f, 1.0f};

// The fixture has the same name as the component, so inside it the component must be written with
// its game:: prefix.
class UICharSelectionPortrait : public ::testing::Test {
protected:
    // Gives each portrait its own border image, already in the default colour, and a picture name
    // made from its own: "A" stores "AFace".
    game::UICharSelectionPortrait& make(const char* name) {
        engine::Entity& e = world.entity(name);
        auto& p = e.add<game::UICharSelectionPortrait>();
        p.Border = &e.add<engine::Image>();
        p.Border->color = kDefault;
        p.BorderColorDefault = kDefault;
        p.BorderColorOver = kOver;
        p.BorderColorHighlight = kHighlight;
        p.HUDPortrait = std::string(name) + "Face";
        return p;
    }
    testing_support::TestWorld world;
};

TEST_F(UICharSelectionPortrait, HoverColoursOnlyUnselectedPortraits) {
    game::UICharSelectionPortrait& a = make("A");
    game::UICharSelectionPortrait& b = make("B");
    a.OnClick();
    EXPECT_EQ(game::GlobalPlayerData::PlayerHUDPortrait, "AFace") << "stored without a selection screen";
    // The click above has already selected this portrait, so neither entering nor leaving it may
    // change the highlight.
    a.Select();
    EXPECT_EQ(a.Border->color, kHighlight);
    a.Deselect();
    EXPECT_EQ(a.Border->color, kHighlight);
    // This one has not been clicked yet, so hovering colours it and leaving restores the default.
    b.Select();
    EXPECT_EQ(b.Border->color, kOver);
    b.Deselect();
    EXPECT_EQ(b.Border->color, kDefault);
    // Selecting the second portrait must also release the first and reset its border, so that one
    // of the two is selected at a time.
    b.OnClick();
    EXPECT_FALSE(a.Selected);
    EXPECT_EQ(a.Border->color, kDefault);
    EXPECT_TRUE(b.Selected);
    EXPECT_EQ(game::GlobalPlayerData::PlayerHUDPortrait, "BFace");
}

}  // namespace
