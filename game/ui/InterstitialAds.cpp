// Advert hook on the engine's ads service.
#include "game/ui/InterstitialAds.h"

#include <utility>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/ads/Ads.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/PlayerSpawnPoint.h"

namespace game {

// Prepares the engine's advert service when the component starts and forwards requests to it.
// Every request passes through showAtBreak, which gathers the excluded subjects afresh from the
// current scene before it asks for the advert.
KNOCKABOUT_REFLECT(InterstitialAds, engine::Behaviour) {
    t.method("ShowInterstitial", &InterstitialAds::ShowInterstitial);
}

void InterstitialAds::onStart() {
    engine::Ads::initialize();
}

void InterstitialAds::ShowInterstitial() {
    showAtBreak();
}

void InterstitialAds::showAtBreak(std::function<void()> onClosed) {
    if (engine::Engine* engine = engine::Engine::currentOrNull())
        engine::Ads::setExcludedSubjects(inPlay(engine->scene()));
    // The exclusions go first so that this request already obeys them. Without a current engine no
    // new list is set, but the advert is still asked for.
    engine::Ads::showInterstitial(std::move(onClosed));
}

std::vector<std::string> InterstitialAds::inPlay(const engine::Scene& scene) {
    std::vector<std::string> subjects;
    // The chosen fighter, else the one the spawn point falls back on.
    const engine::Template* fighter = GlobalPlayerData::Player1Prefab.get();
    if (!fighter)
        if (const auto* spawn = scene.find<PlayerSpawnPoint>()) fighter = spawn->defaultPlayerPrefab.get();
    if (fighter) subjects.push_back(fighter->assetName());
    if (const engine::Engine* engine = engine::Engine::currentOrNull())
        subjects.push_back(engine->activeSceneName());
    // Holds zero to two names: with neither a chosen nor a default fighter, only the scene's name
    // is left.
    return subjects;
}

}  // namespace game
