// The controls page: a table of both players' keys the pause menu hands its frames to.
#include "game/ui/ControlsPage.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/ui/PauseMenu.h"

namespace game {
namespace {
using engine::Input;
using engine::Key;
// As on the pause menu: A chooses, B goes back (or cancels a key being set).
constexpr Key kConfirmButton = engine::joystickButton(0);
constexpr Key kBackButton = engine::joystickButton(1);
// Shared by ResetControls, confirm and report, so a refused change reads the same wherever it is
// met.
constexpr const char* kKeysFixed = "KEYS STAY AS THEY ARE IN A RECORDED OR BOT RUN";

// The remainder of a negative number is negative in C++, so count is added before the second
// remainder. With 10 rows, going up from row 0 gives -1, then 9, the last row. One remainder would
// leave -1. count must be positive.
[[nodiscard]] int wrapped(int value, int count) {
    return ((value % count) + count) % count;
}

// Cells run action by action with the players side by side: with two players, action 3 of player 1
// is 3 * 2 + 1 = 7. The order of cells and keyTexts in the scene must match.
[[nodiscard]] size_t cellIndex(int action, int player) {
    return static_cast<size_t>(action * KeyBindings::kPlayers + player);
}
}  // namespace

KNOCKABOUT_REFLECT(ControlsPage, engine::Behaviour) {
    t.field("panel", &ControlsPage::panel);
    t.field("menuPanel", &ControlsPage::menuPanel);
    t.field("cells", &ControlsPage::cells);
    t.field("keyTexts", &ControlsPage::keyTexts);
    t.field("resetRow", &ControlsPage::resetRow);
    t.field("backRow", &ControlsPage::backRow);
    t.field("message", &ControlsPage::message);
    t.field("idleMessage", &ControlsPage::idleMessage);
    t.field("rowColor", &ControlsPage::rowColor);
    t.field("selectedColor", &ControlsPage::selectedColor);
    t.field("waitingColor", &ControlsPage::waitingColor);
    t.field("moveSFX", &ControlsPage::moveSFX);
    t.field("confirmSFX", &ControlsPage::confirmSFX);
    t.field("row", &ControlsPage::row);
    t.field("column", &ControlsPage::column);
    t.field("waiting", &ControlsPage::waiting);
    t.method("CloseControls", &ControlsPage::CloseControls);
    t.method("ResetControls", &ControlsPage::ResetControls);
}

void ControlsPage::onCreate() {
    if (panel) panel->setActive(false);
}

bool ControlsPage::showing() const {
    return panel && panel->activeSelf();
}

void ControlsPage::open() {
    row = 0;
    column = 0;
    waiting = false;
    if (menuPanel) menuPanel->setActive(false);
    if (panel) panel->setActive(true);
    say(idleMessage);
    // Comes last because the colours depend on the row, column and waiting values set above.
    refresh();
}

void ControlsPage::CloseControls() {
    GlobalAudioPlayer::PlaySFX(confirmSFX);
    hide();
    // Done here and not in hide(), which also serves a game that resumes and must not bring the
    // menu back.
    if (menuPanel) menuPanel->setActive(true);
}

void ControlsPage::hide() {
    waiting = false;
    if (panel) panel->setActive(false);
}

void ControlsPage::ResetControls() {
    KeyBindings::reset();
    // When the keys are fixed, the message says so instead of claiming a reset.
    say(KeyBindings::fixedToDefaults ? kKeysFixed : "DEFAULT KEYS RESTORED");
    refresh();
}

void ControlsPage::navigate(engine::Vec2 lastStick) {
    // A waiting cell takes the whole frame. Otherwise the arrows, Return and Z would move or
    // confirm instead of being offered as the new key.
    if (waiting) return takeKey();
    const float x = Input::axis("Joypad Left-Right");
    const float y = Input::axis("Joypad Up-Down");
    // Rows count downwards while the stick's down is negative, hence -1 for down and 1 for up.
    // Opposite presses in one frame cancel to 0.
    const int down = (Input::pressed(Key::Down) || PauseMenu::pushed(y, lastStick.y, -1.0f) ? 1 : 0) -
                     (Input::pressed(Key::Up) || PauseMenu::pushed(y, lastStick.y, 1.0f) ? 1 : 0);
    const int across = (Input::pressed(Key::Right) || PauseMenu::pushed(x, lastStick.x, 1.0f) ? 1 : 0) -
                       (Input::pressed(Key::Left) || PauseMenu::pushed(x, lastStick.x, -1.0f) ? 1 : 0);
    // Runs before the confirm check, so a move and a confirm in the same frame act on the newly
    // highlighted row.
    if (down != 0 || across != 0) moveSelection(down, across);
    if (Input::pressed(Key::Return) || Input::pressed(Key::Z) || Input::pressed(kConfirmButton))
        confirm();
    else if (Input::pressed(Key::Escape) || Input::pressed(kBackButton))
        CloseControls();
}

void ControlsPage::moveSelection(int rows, int columns) {
    row = wrapped(row + rows, kRowCount);
    // Tests the row just reached. On the reset and back rows the column is kept, so returning to
    // an action highlights the same player as before.
    if (row < kKeyActionCount) column = wrapped(column + columns, KeyBindings::kPlayers);
    GlobalAudioPlayer::PlaySFX(moveSFX);
    refresh();
}

void ControlsPage::confirm() {
    // Handled before the sound below, since CloseControls plays confirmSFX itself and it would
    // start twice.
    if (row == kBackRow) return CloseControls();
    GlobalAudioPlayer::PlaySFX(confirmSFX);
    if (row == kResetRow) return ResetControls();
    if (KeyBindings::fixedToDefaults) return say(kKeysFixed);
    // Only action rows get this far, so row is a valid KeyAction while waiting. The press that
    // confirmed is not taken as the new key, because takeKey first runs on the next navigate.
    waiting = true;
    say("PRESS A KEY FOR " + highlightedName() + " \u00b7 ESC CANCELS");
    refresh();
}

void ControlsPage::takeKey() {
    // Tested before the key loop, so Escape cancels and is never offered to bind.
    if (Input::pressed(Key::Escape) || Input::pressed(kBackButton)) {
        waiting = false;
        say(highlightedName() + " KEEPS ITS KEY");
        return refresh();
    }
    // Every key before the joypad buttons is a keyboard key.
    for (int k = 0; k < static_cast<int>(Key::JoystickButton0); ++k) {
        const Key key = static_cast<Key>(k);
        if (!Input::pressed(key)) continue;
        // A refused key leaves waiting set, so the player can press another at once.
        report(KeyBindings::bind(column, static_cast<KeyAction>(row), key), key);
        // Only one key is handled in a frame; of several pressed together the lowest key code
        // wins. The redraw follows report, which may have ended the wait and so changed the cell's
        // colour.
        return refresh();
    }
}

void ControlsPage::report(KeyBindings::BindResult result, Key key) {
    using KeyBindings::BindResult;
    const std::string name = KeyBindings::keyLabel(key);
    switch (result) {
        case BindResult::Bound:
            waiting = false;
            return say(highlightedName() + ": " + name);
        case BindResult::Taken: {
            // Looked up so the refusal can name the owner; with no holder found the line simply
            // reads that the key is taken.
            const std::optional<KeyBindings::Holder> holder = KeyBindings::holder(key);
            const std::string owner = holder ? KeyBindings::playerName(holder->player) + "'S " +
                                                   KeyBindings::actionName(holder->action)
                                             : "TAKEN";
            return say(name + " IS " + owner + " \u00b7 PRESS ANOTHER KEY");
        }
        case BindResult::Reserved:
            return say(name + " IS KEPT FOR THE MENUS \u00b7 PRESS ANOTHER KEY");
        case BindResult::Fixed:
            waiting = false;
            return say(kKeysFixed);
    }
}

// Valid only on an action row, because row is cast straight to KeyAction.
std::string ControlsPage::highlightedName() const {
    return KeyBindings::playerName(column) + "'S " + KeyBindings::actionName(static_cast<KeyAction>(row));
}

void ControlsPage::say(const std::string& line) const {
    if (message) message->text = line;
}

// Redraws everything from the current state, so callers need not know which cell was highlighted
// before.
void ControlsPage::refresh() const {
    for (int a = 0; a < kKeyActionCount; ++a)
        for (int p = 0; p < KeyBindings::kPlayers; ++p) {
            const size_t i = cellIndex(a, p);
            // On the reset and back rows no action matches, so every cell gets rowColor.
            const bool highlighted = row == a && column == p;
            if (i < cells.size() && cells[i])
                cells[i]->color = !highlighted ? rowColor : waiting ? waitingColor : selectedColor;
            if (i < keyTexts.size() && keyTexts[i])
                keyTexts[i]->text = KeyBindings::keyLabel(KeyBindings::layout(p)[static_cast<KeyAction>(a)]);
        }
    if (resetRow) resetRow->color = row == kResetRow ? selectedColor : rowColor;
    if (backRow) backRow->color = row == kBackRow ? selectedColor : rowColor;
}

}  // namespace game
