// PlayerSpawnPoint registration and spawning.
#include "game/core/PlayerSpawnPoint.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "game/core/HealthSystem.h"
#include "game/core/Roles.h"
#include "game/enemy/EnemyManager.h"
#include "game/input/InputDeviceSwitch.h"
#include "game/input/InputManager.h"

namespace game {

// Puts the players' fighters into the level and follows those who fall. onCreate spawns at the
// start; after that onUpdate drives the rest. playerDown queues an entry in `fallen_`, whose age
// decides when the fighter is switched off and when he may return, and rejoin erases it. The
// action listeners merely set flags in `punched_`, which onUpdate consumes. The start-up and
// mid-level paths share loadPlayer and assignPlayer.
KNOCKABOUT_REFLECT(PlayerSpawnPoint, engine::Behaviour) {
    t.property("defaultPlayerPrefab", &PlayerSpawnPoint::defaultPrefab, &PlayerSpawnPoint::setDefaultPrefab);
}

void PlayerSpawnPoint::setDefaultPrefab(std::shared_ptr<engine::Template> prefab) {
    // Null skips the check and clears the default, so onCreate then depends on a chosen character.
    if (prefab) checkTemplateRole("PlayerSpawnPoint", *prefab, kFighterRole);
    defaultPlayerPrefab = std::move(prefab);
}

namespace {
// How far player two's lighter shade goes towards white.
constexpr float kLighterShade = 0.35f;
// A fallen player lies this long, seconds, before he leaves the fight (the picture lets go of him).
constexpr float kLeaveDelay = 2.0f;
// A player coming back stands this far from the other along the street, metres.
constexpr float kRejoinSpacing = 1.2f;
// The search for the picture's edge: its step, how far it looks, and how far inside a joiner stands.
constexpr float kEdgeStep = 0.25f;
constexpr float kFarthestEdge = 20.0f;
constexpr float kEdgeInset = 1.5f;

// A fighter without a HealthSystem counts as fighting for as long as he is active.
[[nodiscard]] bool inTheFight(const engine::Entity& fighter) {
    const HealthSystem* health = fighter.get<HealthSystem>();
    return fighter.activeInHierarchy() && (!health || health->currentHp() > 0);
}
}  // namespace

void PlayerSpawnPoint::onCreate() {
    const std::shared_ptr<engine::Template> first =
        GlobalPlayerData::Player1Prefab ? GlobalPlayerData::Player1Prefab : defaultPlayerPrefab;
    if (!first) {
        engine::Log::info("Please assign a default player prefab in the  playerSpawnPoint");
        return;
    }
    // Player one does not go through assignPlayer: he keeps the index and colours his template
    // gives him.
    loadPlayer(*first, transform().position());
    if (GlobalPlayerData::twoPlayers()) loadSecondPlayer(first);
}

engine::Entity* PlayerSpawnPoint::loadPlayer(const engine::Template& playerPrefab, engine::Vec3 position) {
    engine::Entity* player = entity().scene().spawn(&playerPrefab);
    if (player) player->transform().setPosition(position);
    return player;
}

void PlayerSpawnPoint::loadSecondPlayer(const std::shared_ptr<engine::Template>& first) {
    const std::shared_ptr<engine::Template> second =
        GlobalPlayerData::Player2Prefab ? GlobalPlayerData::Player2Prefab : first;
    engine::Entity* player = loadPlayer(*second, transform().position() + secondPlayerOffset);
    // Comparing pointers makes him lighter both when he falls back to player one's template and
    // when the same one was picked for him.
    if (player) assignPlayer(*player, 1, second == first);
}

void PlayerSpawnPoint::assignPlayer(engine::Entity& fighter, int index, bool lighter) {
    engine::sendMessage(fighter, Messages::setPlayerIndex, index);
    if (!lighter) return;
    // See-through parts (the blob shadow) keep their look.
    for (engine::MeshRenderer* r : fighter.findAllInChildren<engine::MeshRenderer>()) {
        if (r->color.a < 1.0f) continue;
        // A channel at 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48. The shade builds on the current
        // colour, so a second call on the same fighter would lighten him again.
        r->color = engine::math::lerp(r->color, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, kLighterShade);
    }
}

void PlayerSpawnPoint::onEnable() {
    listen(InputManager::actionStream(0), &PlayerSpawnPoint::onPlayerOneAction);
    listen(InputManager::actionStream(1), &PlayerSpawnPoint::onPlayerTwoAction);
}

void PlayerSpawnPoint::playerDown(engine::Entity& fighter, int index) {
    PlayerSpawnPoint* spawn = fighter.scene().find<PlayerSpawnPoint>();
    if (!spawn) return;
    // Call this once per fall. Duplicates are not filtered, and a second entry would outlive the
    // single erase in rejoin and switch the revived fighter off again.
    spawn->fallen_.push_back({engine::Ref<engine::Entity>(&fighter), index, engine::Time::time()});
}

void PlayerSpawnPoint::onUpdate() {
    const double now = engine::Time::time();
    // The entry stays after the switch-off, since rejoin still needs it; the activeSelf test keeps
    // later frames from repeating the call.
    for (const Fallen& f : fallen_)
        if (f.fighter && f.fighter->activeSelf() && now - f.since >= kLeaveDelay) f.fighter->setActive(false);
    for (int i = 0; i < 2; ++i) {
        if (punched_[i]) rejoin(i);
        // A punch is spent even when rejoin refuses it: with the default delay, one at 2.9 seconds
        // does nothing and he must punch again after 3.
        punched_[i] = false;
    }
    if (!GlobalPlayerData::twoPlayers())
        if (const SecondDevice d = InputDeviceSwitch::joiningDevice(entity().scene().find<InputManager>());
            d != SecondDevice::None)
            joinMidLevel(d);
}

bool PlayerSpawnPoint::joinMidLevel(SecondDevice device) {
    const engine::Entity* first = entity().scene().findWithTag(Tags::Player);
    const std::shared_ptr<engine::Template> own =
        GlobalPlayerData::Player1Prefab ? GlobalPlayerData::Player1Prefab : defaultPlayerPrefab;
    const std::shared_ptr<engine::Template> second =
        GlobalPlayerData::Player2Prefab ? GlobalPlayerData::Player2Prefab : own;
    // Tested before the global player data is written, so a join refused here changes nothing.
    if (!first || !second || device == SecondDevice::None) return false;
    GlobalPlayerData::Player2Device = device;
    if (GlobalPlayerData::Player2HUDPortrait.empty())
        GlobalPlayerData::Player2HUDPortrait = GlobalPlayerData::PlayerHUDPortrait;
    engine::Entity* player = loadPlayer(*second, atThePicturesEdge(*first));
    if (!player) return false;
    assignPlayer(*player, 1, second == own);
    // Published after assignPlayer, so listeners receive a fighter who has already been sent his
    // index.
    onPlayerJoined.publish(player);
    // The crowd is shared out again now, not at the next death or wave, so he is in the fight at once.
    EnemyManager::SetEnemyTactics();
    return true;
}

engine::Vec3 PlayerSpawnPoint::atThePicturesEdge(const engine::Entity& first) {
    const engine::Vec3 at = first.transform().position();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return at + engine::Vec3(kRejoinSpacing, 0.0f, 0.0f);
    // Out along +x (behind, as levels run along -x) while the picture still shows a body there.
    const engine::Vec3 body(0.0f, 0.9f, 0.0f);
    float x = 0.0f;
    // Looks one step ahead, so x stops at the last offset still seen. With sight ending 4.1 metres
    // out, x stops at 4.0 and the joiner stands at 2.5. The body offset raises only the tested
    // point, not the returned position.
    while (x < kFarthestEdge &&
           camera->sees(at + body + engine::Vec3(x + kEdgeStep, 0.0f, 0.0f), engine::Vec3(0.1f)))
        x += kEdgeStep;
    // When the edge is nearer than the inset, the joiner stands at the first player's own position
    // instead of on his far side.
    return at + engine::Vec3(std::max(0.0f, x - kEdgeInset), 0.0f, 0.0f);
}

bool PlayerSpawnPoint::rejoin(int index) {
    const auto it =
        std::find_if(fallen_.begin(), fallen_.end(), [index](const Fallen& f) { return f.index == index; });
    if (it == fallen_.end() || !it->fighter || engine::Time::time() - it->since < rejoinDelay) return false;
    const engine::Entity* other = nullptr;
    for (const engine::Entity* p : entity().scene().findAllWithTag(Tags::Player))
        if (p != it->fighter.get() && inTheFight(*p)) other = p;
    if (!other) return false;
    // Refers to the entity itself, taken before the erase makes `it` invalid.
    engine::Entity& fighter = *it->fighter;
    fallen_.erase(it);
    // He is moved while the switch-on is still to come, so he does not reappear where he fell.
    // Revive goes last: its receivers find him placed, active and with his health added.
    fighter.transform().setPosition(besideInView(*other));
    fighter.setActive(true);
    if (HealthSystem* health = fighter.get<HealthSystem>()) health->AddHealth(health->maxHp());
    engine::sendMessage(fighter, Messages::Revive);
    return true;
}

bool PlayerSpawnPoint::isDown(int index) const {
    return std::any_of(fallen_.begin(), fallen_.end(),
                       [index](const Fallen& f) { return f.index == index && f.fighter; });
}

// Does not look for another player still fighting, so rejoin can refuse even when this is true.
bool PlayerSpawnPoint::mayComeBack(int index) const {
    const double now = engine::Time::time();
    return std::any_of(fallen_.begin(), fallen_.end(), [&](const Fallen& f) {
        return f.index == index && f.fighter && now - f.since >= rejoinDelay;
    });
}

engine::Vec3 PlayerSpawnPoint::besideInView(const engine::Entity& other) {
    const engine::Vec3 at = other.transform().position();
    const engine::Camera* camera = engine::Camera::main();
    const float middle = camera ? camera->transform().position().x : at.x + kRejoinSpacing;
    // With the camera at x = 5 and the other player at x = 7, he returns at 5.8. Level with the
    // camera, or without one, he goes to the +x side.
    return at + engine::Vec3(middle >= at.x ? kRejoinSpacing : -kRejoinSpacing, 0.0f, 0.0f);
}

}  // namespace game
