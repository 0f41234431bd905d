// Loads house advert card lists from assets/ads/NAME.json; bad cards are logged and left out.
#include "engine/ads/AdCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Codec.h"
#include "engine/JsonFile.h"

namespace engine {
namespace {

// The result says whether the card can still be used, not whether a value was read. An absent
// optional key returns true and leaves `out` at its default, while a present key of the wrong type
// returns false even when optional.
bool readString(const Json& card, const char* key, std::string& out, LoadContext& ctx, bool required) {
    auto it = card.find(key);
    if (it == card.end()) {
        if (required) ctx.error(std::string("missing \"") + key + "\"");
        return !required;
    }
    auto scope = ctx.at(key);
    if (!it->is_string()) {
        ctx.error("expected a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Returns nothing, so a bad colour never costs the card its place, unlike a bad string.
void readColor(const Json& card, const char* key, Color& out, LoadContext& ctx) {
    auto it = card.find(key);
    if (it == card.end()) return;
    auto scope = ctx.at(key);
    codecFor<Color>().load(&out, *it, ctx);
}

std::shared_ptr<Asset> loadCatalog(const std::string& path, const std::string& file) {
    Json root;
    if (!readJsonFile(path, file, root)) return nullptr;
    LoadContext ctx(file);
    if (!root.is_object() || !root.contains("cards") || !root["cards"].is_array()) {
        ctx.error("expected {\"cards\": [...]}");
        return nullptr;
    }
    auto catalog = std::make_shared<AdCatalog>();
    // The result is ignored on purpose: a wrong group is reported, but the cards still load.
    readString(root, "outputGroup", catalog->outputGroup, ctx, false);
    auto cardsScope = ctx.at("cards");
    const Json& cards = root["cards"];
    for (size_t i = 0; i < cards.size(); ++i) {
        auto scope = ctx.at(i);
        const Json& c = cards[i];
        if (!c.is_object()) {
            ctx.error("expected an object");
            continue;
        }
        AdCard card;
        // The chain stops at the first bad field, so a card reports one string error at a time.
        if (!readString(c, "text", card.text, ctx, true) ||
            !readString(c, "picture", card.picture, ctx, false) ||
            !readString(c, "subject", card.subject, ctx, false) ||
            !readString(c, "title", card.title, ctx, false) ||
            !readString(c, "sound", card.sound, ctx, false))
            continue;
        readColor(c, "background", card.background, ctx);
        readColor(c, "accent", card.accent, ctx);
        readColor(c, "textColor", card.textColor, ctx);
        catalog->cards.push_back(std::move(card));
    }
    // An empty catalog is still returned, not null; HouseAds::nextCard answers it with a plain
    // text card.
    if (catalog->cards.empty()) ctx.error("no usable cards");
    return catalog;
}

// The constant exists for its initializer, which registers the loader during static
// initialization.
[[maybe_unused]] const bool g_kind = Assets::registerKind("ads", ".json", loadCatalog);

}  // namespace
}  // namespace engine
