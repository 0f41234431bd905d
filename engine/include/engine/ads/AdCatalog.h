// The house adverts: a JSON list of cards in assets/ads/NAME.json, each a picture (texture name), a line
// of text and colours.
//
//   {"cards": [{"picture": "AdVela", "text": "Try Vela — the fastest fist on the docks",
//               "background": "#10203aff", "textColor": "#ffffffff"}]}
#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"

namespace engine {

struct AdCard {
    /// Texture name of the picture ("" for none).
    std::string picture;
    std::string text;
    Color background{0.06f, 0.09f, 0.16f, 1.0f};
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class AdCatalog : public Asset {
public:
    std::vector<AdCard> cards;
};

}  // namespace engine
