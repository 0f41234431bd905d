// Hint texts kept true to the keys in force.
#include "game/ui/KeyHintText.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalPlayerData.h"
#include "game/input/KeyBindings.h"
#include "game/input/KeyHints.h"

namespace game {

// Fills the entity's Text from a pattern with places for keys. onUpdate compares the bindings'
// revision and the two-player flag with the pair that show stored last, and rebuilds the text only
// when they differ.
KNOCKABOUT_REFLECT(KeyHintText, engine::Behaviour) {
    t.field("format", &KeyHintText::format);
    t.field("twoPlayerFormat", &KeyHintText::twoPlayerFormat);
    t.field("twoPlayerFontSize", &KeyHintText::twoPlayerFontSize);
}

void KeyHintText::onEnable() {
    show();
}

void KeyHintText::onUpdate() {
    const std::pair now{KeyBindings::revision(), GlobalPlayerData::twoPlayers()};
    if (shown_ != now) show();
}

void KeyHintText::show() {
    auto* text = entity().get<engine::Text>();
    if (!text) return;
    // Must be read before the text is overwritten below, as the filled-in words no longer hold
    // places for keys.
    if (format.empty()) format = text->text;
    if (!ownFontSize_) ownFontSize_ = text->fontSize;
    const bool two = GlobalPlayerData::twoPlayers() && !twoPlayerFormat.empty();
    text->text = describeKeys(two ? twoPlayerFormat : format);
    // With an own size of 30 and a two-player size of 24, two players see 24 and one player gets
    // 30 back.
    text->fontSize = two && twoPlayerFontSize > 0 ? twoPlayerFontSize : *ownFontSize_;
    shown_ = {KeyBindings::revision(), GlobalPlayerData::twoPlayers()};
}

}  // namespace game
