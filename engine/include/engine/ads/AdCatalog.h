// The house adverts: a JSON list of cards in assets/ads/NAME.json, each a picture (texture name), a
// headline, a line of text, colours, a sound to appear with, and what it is about, so the game can pass
// over cards for what the player already has.
//
//   {"outputGroup": "SFX",
//    "cards": [{"subject": "Vela", "picture": "PortraitVela", "title": "TRY VELA",
//               "text": "The fastest fist on the docks", "background": "#3a1018ff",
//               "accent": "#e8504aff", "textColor": "#ffffffff", "sound": "MenuConfirm"}]}
#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"

namespace engine {

struct AdCard {
    /// What the card is about ("" for nothing in particular); see Ads::setExcludedSubjects.
    std::string subject;
    /// Texture name of the picture ("" for none).
    std::string picture;
    /// The headline over the text ("" for none).
    std::string title;
    std::string text;
    Color background{0.06f, 0.09f, 0.16f, 1.0f};
    /// The headline, the picture's frame and the card's edges.
    Color accent{1.0f, 0.82f, 0.24f, 1.0f};
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Name of the sound played as the card appears ("" for none).
    std::string sound;
};

class AdCatalog : public Asset {
public:
    std::vector<AdCard> cards;
    /// The mixer group the cards' sounds play through ("" for the master group only).
    std::string outputGroup;
};

}  // namespace engine
