// The pause menu's controls page: both players' keys for each action beside the joypad's buttons. A
// player picks a cell and presses the key it should take; a key bound elsewhere (or kept for the menus) is
// refused with a line saying whose it is, since a swap would quietly move another action. A row puts
// every default back, another goes back to the pause menu. The pause menu drives it while it shows.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/input/KeyBindings.h"

namespace engine {
class Entity;
class Image;
class Text;
}  // namespace engine

namespace game {

class ControlsPage : public engine::Behaviour {
public:
    /// The rows after the eight actions'.
    static constexpr int kResetRow = kKeyActionCount;
    static constexpr int kBackRow = kKeyActionCount + 1;
    static constexpr int kRowCount = kKeyActionCount + 2;

    /// The page, shown instead of the pause menu's rows.
    engine::Ref<engine::Entity> panel;
    /// The pause menu's rows, shown again on the way back.
    engine::Ref<engine::Entity> menuPanel;
    /// Each key cell's background, action by action, player one's then player two's.
    std::vector<engine::Ref<engine::Image>> cells;
    /// Each key cell's text, in the order of `cells`.
    std::vector<engine::Ref<engine::Text>> keyTexts;
    /// The "RESET TO DEFAULTS" row.
    engine::Ref<engine::Image> resetRow;
    /// The "BACK" row.
    engine::Ref<engine::Image> backRow;
    /// The line that answers the last choice.
    engine::Ref<engine::Text> message;
    /// What the message line says while nothing has happened yet.
    std::string idleMessage;
    /// Cell and row colour.
    engine::Color rowColor{0.15f, 0.15f, 0.2f, 0.9f};
    /// The highlighted cell or row.
    engine::Color selectedColor{0.9f, 0.6f, 0.1f, 0.95f};
    /// The cell waiting for its key.
    engine::Color waitingColor{0.1f, 0.5f, 0.8f, 0.95f};
    /// Sound when the highlight moves; empty plays none.
    std::string moveSFX;
    /// Sound when a cell or row is chosen; empty plays none.
    std::string confirmSFX;
    /// The highlighted row: an action (KeyAction order), then reset, then back.
    int row = 0;
    /// The highlighted player on an action's row.
    int column = 0;
    /// The highlighted cell takes the next key pressed.
    bool waiting = false;

    /// Hides the page.
    void onCreate() override;

    /// Shows the page over the pause menu's place, highlighting player one's first key.
    void open();
    /// Back to the pause menu.
    void CloseControls();
    /// Every player's default keys again.
    void ResetControls();
    /// Hides the page without showing the pause menu (the game resumes).
    void hide();
    /// Whether the page shows.
    [[nodiscard]] bool showing() const;
    /// One frame of keys, stick and buttons while the page shows; `lastStick` is the stick last frame.
    void navigate(engine::Vec2 lastStick);
    /// Carries out the highlighted cell or row.
    void confirm();

private:
    /// Binds the first key pressed this frame to the waiting cell, or cancels on Escape or B.
    void takeKey();
    /// Moves the highlight `rows` down and `columns` across, wrapping.
    void moveSelection(int rows, int columns);
    /// Says what came of a binding.
    void report(KeyBindings::BindResult result, engine::Key key);
    /// Shows every key and colours the cells.
    void refresh() const;
    /// "PLAYER ONE'S PUNCH".
    [[nodiscard]] std::string highlightedName() const;
    void say(const std::string& line) const;
};

}  // namespace game
