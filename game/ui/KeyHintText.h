// A text that names the players' keys, such as the help panel's: its words hold places for keys
// ("{1 punch} punch", see describeKeys), filled from the keys in force and again whenever the controls
// page changes them. While two play it may show other words, naming both players' keys.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"

namespace game {

class KeyHintText : public engine::Behaviour {
public:
    /// The words with their places for keys; empty takes the text's own when it first shows.
    std::string format;
    /// The words while two play, and their font size (0 keeps the text's own); empty keeps `format`.
    std::string twoPlayerFormat;
    int twoPlayerFontSize = 0;

    /// Fills the text in.
    void onEnable() override;
    /// Fills it in again when the keys or the number of players change.
    void onUpdate() override;

private:
    /// What was shown last: the keys' revision and whether for two players.
    std::optional<std::pair<unsigned, bool>> shown_;
    /// The text's own font size, for one player.
    std::optional<int> ownFontSize_;
    void show();
};

}  // namespace game
